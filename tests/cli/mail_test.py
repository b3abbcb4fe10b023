#!/usr/bin/env python3
"""keglomat mail against a real SMTP server on the loopback (aiosmtpd):
plain and with STARTTLS and AUTH, the messages read back with the email
package, the PDFs with pdfinfo and pdftotext; a refused recipient and
--retry, a server that is down, one that stops answering, a certificate
that does not verify; the password kept out of every place it must not be.

Usage: mail_test.py KEGLOMAT SAMPLE_DIR
"""
import email
import email.policy
import email.utils
import logging
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import unittest

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

KEGLOMAT = SAMPLE = None
PASSWORD = 'Test-Pass-7f3a9c'
SUBJECT = 'Thursday Night Mixed - week 4, October 1 2026'
# Three bowlers of team 1 and the first substitute.
ADDRESSES = {
    (1, 1): ('Ann Smith', 'ann.smith@example.org'),
    (1, 2): ('Bob Jones', 'bob@example.org'),
    (1, 3): ('Carla MacDonald', 'carla@example.net'),
    (0, 1): ('Gus Petrakis', 'gus+bowling@example.com'),
}


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


class Handler:
    """Keeps every message; refuses the recipients in `refuse` with 550;
    the DATA of message `hold_at` (0 the first) waits for `hold` when one is
    given."""

    def __init__(self):
        self.messages = []
        self.refuse = set()
        self.hold = None
        self.hold_at = 0
        self.holding = threading.Event()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refuse:
            return '550 5.1.1 <%s>: mailbox unavailable' % address
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        if self.hold is not None and len(self.messages) == self.hold_at:
            self.holding.set()
            # The test looks at the sender's processes meanwhile.
            await server.loop.run_in_executor(None, self.hold.wait, 30)
        self.messages.append((list(envelope.rcpt_tos), envelope.mail_from, envelope.content))
        return '250 2.0.0 Ok: queued'


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == b'secretary' and \
        auth_data.password == PASSWORD.encode()
    return AuthResult(success=ok, handled=False)


class Server:
    def __init__(self, tls=None, auth=False):
        self.handler = Handler()
        self.port = free_port()
        kwargs = {}
        if tls is not None:
            kwargs.update(tls_context=tls, require_starttls=True)
        if auth:
            kwargs.update(authenticator=authenticator, auth_required=True)
        self.controller = Controller(self.handler, hostname='127.0.0.1', port=self.port, **kwargs)

    def __enter__(self):
        self.controller.start()
        return self

    def __exit__(self, *exc):
        self.controller.stop()

    @property
    def url(self):
        return 'smtp://127.0.0.1:%d' % self.port


class Silent:
    """Takes the connection and never says a word."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(('127.0.0.1', 0))
        self.sock.listen(8)
        self.port = self.sock.getsockname()[1]
        self.held = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                self.held.append(self.sock.accept()[0])
            except OSError:
                return

    def close(self):
        for c in self.held:
            c.close()
        self.sock.close()


def sheet_bytes(kind, week):
    return subprocess.run([KEGLOMAT, 'sheet', kind, week], check=True, capture_output=True).stdout


def pdf_text(path):
    return subprocess.run(['pdftotext', '-layout', path, '-'], check=True, capture_output=True).stdout


class MailTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix='kegl-mail-')
        subprocess.run(['openssl', 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2',
                        '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1',
                        '-keyout', os.path.join(cls.tmp, 'key.pem'), '-out', os.path.join(cls.tmp, 'cert.pem')],
                       check=True, capture_output=True)
        import ssl
        cls.tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        cls.tls.load_cert_chain(os.path.join(cls.tmp, 'cert.pem'), os.path.join(cls.tmp, 'key.pem'))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def setUp(self):
        self.dir = tempfile.mkdtemp(dir=self.tmp)
        self.league = os.path.join(self.dir, 'league')
        self.config = os.path.join(self.dir, 'config')
        os.makedirs(os.path.join(self.config, 'keglomat'))
        os.mkdir(self.league)
        self.week = os.path.join(self.league, '04OCT01.KGL')
        with open(os.path.join(SAMPLE, '04OCT01.KGL'), 'rb') as f:
            week = f.read()
        # The addresses' section of the league file, after the rest.
        section = ['E-MAIL ADDRESSES', ' %d ' % len(ADDRESSES)]
        for (team, position), (_, address) in ADDRESSES.items():
            section += [' %d  %d ' % (team, position), address]
        with open(self.week, 'wb') as f:
            f.write(week + ''.join(line + '\r\n' for line in section).encode())

    def conf(self, **settings):
        with open(os.path.join(self.config, 'keglomat', 'mail.conf'), 'w') as f:
            f.write('# the test server\n')
            for key, value in settings.items():
                f.write('%s = %s\n' % (key, value))

    def password_file(self, mode=0o600):
        path = os.path.join(self.config, 'keglomat', 'smtp-password')
        with open(path, 'w') as f:
            f.write(PASSWORD + '\n')
        os.chmod(path, mode)
        return 'smtp-password'

    def env(self, **extra):
        env = {k: v for k, v in os.environ.items() if not k.startswith('KEGLOMAT_')}
        env['XDG_CONFIG_HOME'] = self.config
        env.update(extra)
        return env

    def mail(self, *args, timeout=60, **env):
        return subprocess.run([KEGLOMAT, 'mail', self.week, *args], capture_output=True, text=True,
                              env=self.env(**env), timeout=timeout)

    def log(self):
        path = os.path.join(self.league, 'MAIL.LOG')
        if not os.path.exists(path):
            return []
        with open(path, encoding='utf-8') as f:
            return [line.rstrip('\n').split('\t') for line in f]

    def check_messages(self, messages, want):
        """Each message: to its one bowler, its headers, the text and PDFs
        as keglomat sheet makes them."""
        text = sheet_bytes('standings', self.week) + b'\r\n' + sheet_bytes('averages', self.week)
        self.assertEqual(sorted(m[0][0] for m in messages), sorted(a for _, a in want))
        ids = set()
        for rcpt, mail_from, content in messages:
            self.assertEqual(len(rcpt), 1)
            self.assertEqual(mail_from, 'secretary@example.org')
            msg = email.message_from_bytes(content, policy=email.policy.default)
            name = next(n for n, a in want if a == rcpt[0])
            self.assertEqual([str(a) for a in msg['To'].addresses], ['%s <%s>' % (name, rcpt[0])])
            self.assertIsNone(msg['Cc'])
            self.assertIsNone(msg['Bcc'])
            self.assertEqual(msg['Subject'], SUBJECT)
            self.assertEqual(msg['From'].addresses[0].addr_spec, 'secretary@example.org')
            self.assertEqual(msg['From'].addresses[0].display_name, 'Thursday Night Mixed')
            self.assertEqual(msg['MIME-Version'], '1.0')
            self.assertIsNotNone(email.utils.parsedate_to_datetime(msg['Date']).tzinfo)
            self.assertRegex(msg['Message-ID'], r'^<[^<>@\s]+@example\.org>$')
            ids.add(msg['Message-ID'])
            parts = [p for p in msg.iter_parts()]
            self.assertEqual(parts[0].get_content_type(), 'text/plain')
            self.assertEqual(parts[0].get_content_charset(), 'utf-8')
            self.assertEqual(parts[0].get_payload(decode=True), text.decode('cp437').encode('utf-8'))
            self.assertEqual([p.get_filename() for p in parts[1:]],
                             ['standings-week-4.pdf', 'averages-week-4.pdf'])
            for part, kind in zip(parts[1:], ['standings', 'averages']):
                self.assertEqual(part.get_content_type(), 'application/pdf')
                got = os.path.join(self.dir, 'got.pdf')
                made = os.path.join(self.dir, 'made.pdf')
                with open(got, 'wb') as f:
                    f.write(part.get_payload(decode=True))
                info = subprocess.run(['pdfinfo', got], capture_output=True, text=True)
                self.assertEqual(info.returncode, 0, info.stderr)
                subprocess.run([KEGLOMAT, 'sheet', kind, self.week, '--pdf', made], check=True)
                self.assertEqual(pdf_text(got), pdf_text(made))
        self.assertEqual(len(ids), len(messages))

    def test_plain_smtp_to_the_loopback(self):
        with Server() as server:
            self.conf(server=server.url, **{'from': 'secretary@example.org'})
            run = self.mail()
            self.assertEqual(run.returncode, 0, run.stderr)
            self.check_messages(server.handler.messages, ADDRESSES.values())
        log = self.log()
        self.assertEqual(sorted((l[2], l[3], l[4]) for l in log),
                         sorted((n, a, 'sent') for n, a in ADDRESSES.values()))
        self.assertTrue(all(l[1] == 'week 4' and l[5].startswith('250') for l in log), log)
        self.assertIn('4 of 4 messages sent', run.stderr)

    def test_starttls_with_a_clubs_certificate_and_a_login(self):
        # KEGLOMAT_SMTP takes the place of the server of mail.conf.
        self.conf(server='smtp://127.0.0.1:%d' % free_port(), user='secretary', password_file=self.password_file(),
                  cafile=os.path.join(self.tmp, 'cert.pem'), **{'from': 'secretary@example.org'})
        with Server(tls=self.tls, auth=True) as server:
            server.handler.hold = threading.Event()
            seen = {}
            proc = subprocess.Popen([KEGLOMAT, 'mail', self.week], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    env=self.env(KEGLOMAT_SMTP=server.url), text=True)
            try:
                self.assertTrue(server.handler.holding.wait(30), 'no message came')
                # The sender is in the middle of a message: neither it nor
                # anything it started holds the password where others see.
                seen = proc_texts(proc.pid)
            finally:
                server.handler.hold.set()
                out, err = proc.communicate(timeout=60)
            self.assertEqual(proc.returncode, 0, err)
            self.check_messages(server.handler.messages, ADDRESSES.values())
        self.assertIn('/proc/%d/cmdline' % proc.pid, seen)
        for where, text in seen.items():
            self.assertNotIn(PASSWORD.encode(), text, where)
        self.assertNotIn(PASSWORD, out + err)
        with open(os.path.join(self.league, 'MAIL.LOG'), encoding='utf-8') as f:
            self.assertNotIn(PASSWORD, f.read())
        for _, _, content in server.handler.messages:
            self.assertNotIn(PASSWORD.encode(), content)

    def test_a_refused_recipient_fails_alone_and_retry_sends_it(self):
        with Server() as server:
            self.conf(server=server.url, **{'from': 'secretary@example.org'})
            server.handler.refuse = {'carla@example.net'}
            run = self.mail()
            self.assertEqual(run.returncode, 1, run.stderr)
            self.assertEqual(sorted(m[0][0] for m in server.handler.messages),
                             ['ann.smith@example.org', 'bob@example.org', 'gus+bowling@example.com'])
            failed = [l for l in self.log() if l[4] == 'failed']
            self.assertEqual([(l[2], l[3]) for l in failed], [('Carla MacDonald', 'carla@example.net')])
            self.assertTrue(failed[0][5].startswith('550 5.1.1'), failed)
            self.assertIn('Carla MacDonald <carla@example.net>: not sent: 550', run.stderr)

            server.handler.refuse = set()
            server.handler.messages.clear()
            run = self.mail('--retry')
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual([m[0] for m in server.handler.messages], [['carla@example.net']])
            self.assertEqual(self.log()[-1][2:5], ['Carla MacDonald', 'carla@example.net', 'sent'])
            # Nobody's last message failed now.
            server.handler.messages.clear()
            run = self.mail('--retry')
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(server.handler.messages, [])

    def test_no_server_to_take_them(self):
        """Down, silent, or not to be trusted: one clear message, status 1,
        nothing logged as sent."""
        down = free_port()
        silent = Silent()
        try:
            with Server(tls=self.tls) as untrusted:
                cases = [
                    ('down', 'smtp://127.0.0.1:%d' % down, {}, "Couldn't connect"),
                    ('silent', 'smtp://127.0.0.1:%d' % silent.port, {'KEGLOMAT_MAIL_TIMEOUT': '1'}, 'Timeout'),
                    ('untrusted', untrusted.url, {}, 'certificate'),
                ]
                for what, url, env, words in cases:
                    with self.subTest(what):
                        self.conf(server=url, **{'from': 'secretary@example.org'})
                        run = self.mail(timeout=30, **env)
                        self.assertEqual(run.returncode, 1, run.stderr)
                        said = [l for l in run.stderr.splitlines() if 'took no message' in l]
                        self.assertEqual(len(said), 1, run.stderr)
                        self.assertIn(words, said[0])
                        self.assertIn('0 of 4 messages sent', run.stderr)
                        log = self.log()
                        self.assertTrue(log and all(l[4] == 'failed' for l in log), log)
                        self.assertEqual(untrusted.handler.messages, [])
                        os.remove(os.path.join(self.league, 'MAIL.LOG'))
        finally:
            silent.close()

    def test_settings_that_are_refused(self):
        with Server() as server:
            cases = [
                ('a password file others may read', dict(server=server.url, user='secretary',
                                                         password_file=self.password_file(0o644)),
                 'mode 0644'),
                ('a password in the URL', dict(server='smtp://secretary:%s@127.0.0.1:%d' % (PASSWORD, server.port)),
                 'holds a password'),
                # The loopback by a way round, which no one can tell from
                # another host: STARTTLS is required, and not offered.
                ('plain SMTP beyond the loopback', dict(server='smtp://[::ffff:127.0.0.1]:%d' % server.port),
                 'STARTTLS'),
                ('a password in mail.conf', {'password': PASSWORD}, 'password_file'),
                ('no server', {}, 'no mail server'),
                ('a scheme of another kind', dict(server='http://127.0.0.1/'), 'no mail server'),
            ]
            for what, settings, words in cases:
                with self.subTest(what):
                    if '::ffff' in settings.get('server', '') and not reaches_mapped_loopback(server.port):
                        continue
                    settings.setdefault('from', 'secretary@example.org')
                    self.conf(**settings)
                    run = self.mail(timeout=30, KEGLOMAT_MAIL_TIMEOUT='1')
                    self.assertEqual(run.returncode, 1, run.stderr)
                    self.assertIn(words, run.stderr)
                    self.assertNotIn(PASSWORD, run.stderr + run.stdout)
                    self.assertEqual(server.handler.messages, [])
                    self.assertFalse(any(l[4] == 'sent' for l in self.log()))

    def test_dry_run_and_options(self):
        self.conf(server='smtp://127.0.0.1:%d' % free_port(), **{'from': 'secretary@example.org'})
        run = self.mail('--dry-run', '--to', 'bob jones', '--to', 'GUS PETRAKIS', '--sheet', 'standings')
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.splitlines(), [
            'Subject: ' + SUBJECT,
            run.stdout.splitlines()[1],
            'To: Bob Jones <bob@example.org>',
            'To: Gus Petrakis <gus+bowling@example.com>',
            '2 messages would be sent; none was'])
        self.assertRegex(run.stdout.splitlines()[1], r'^Attached: standings-week-4\.pdf \(\d+ bytes\)$')
        self.assertFalse(os.path.exists(os.path.join(self.league, 'MAIL.LOG')))
        for args, status in [(['--to', 'Nobody Here'], 1), (['--to', 'Dave Olsen'], 1),
                             (['--sheet', 'sorted'], 2), (['--from', 'a@b.org\r\nBcc: x@y.org'], 2),
                             (['--sheet', 'averages', '--comment', 'x'], 2)]:
            with self.subTest(args=args):
                run = self.mail('--dry-run', *args)
                self.assertEqual(run.returncode, status, run.stderr)


def reaches_mapped_loopback(port):
    """Whether this machine's IPv6 takes ::ffff:127.0.0.1 to the loopback."""
    try:
        with socket.create_connection(('::ffff:127.0.0.1', port), timeout=5):
            return True
    except OSError:
        return False


def proc_texts(pid):
    """The command line and environment of a process and of every process
    it started, by their /proc names."""
    seen = {}
    todo = [pid]
    while todo:
        p = todo.pop()
        for name in ('cmdline', 'environ'):
            with open('/proc/%d/%s' % (p, name), 'rb') as f:
                seen['/proc/%d/%s' % (p, name)] = f.read()
        for task in os.listdir('/proc/%d/task' % p):
            with open('/proc/%d/task/%s/children' % (p, task)) as f:
                todo += [int(c) for c in f.read().split()]
    return seen


if __name__ == '__main__':
    KEGLOMAT, SAMPLE = sys.argv[1], sys.argv[2]
    # The server's own account of the handshakes the test makes fail.
    logging.getLogger('mail.log').setLevel(logging.CRITICAL)
    unittest.main(argv=sys.argv[:1], verbosity=2)
