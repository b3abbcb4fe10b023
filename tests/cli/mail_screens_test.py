#!/usr/bin/env python3
"""The mail's screens in a real terminal (tmux): Edit > E-mail Addresses
refuses hostile addresses and keeps a good one, which the saved week file
holds; Print > E-mail Sheets sends through a real SMTP server on the
loopback, shows "Sending 3 of 4", stops after that message when Esc is
typed and lists what was not sent.

Usage: mail_screens_test.py KEGLOMAT SAMPLE_DIR
"""
import email
import email.policy
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mail_test  # noqa: E402  the SMTP server and the week file of the mail tests

KEGLOMAT = SAMPLE = None
POLL_LIMIT = 20  # seconds


class Tmux:
    """A tmux server of its own with one session running `command`."""

    def __init__(self, command):
        self.base = ['tmux', '-u', '-f', '/dev/null', '-L', 'kegl-mail-%d' % os.getpid()]
        subprocess.run(self.base + ['new-session', '-d', '-s', 'demo', '-x', '80', '-y', '25', command], check=True)

    def close(self):
        subprocess.run(self.base + ['kill-server'], capture_output=True)

    def keys(self, *keys):
        subprocess.run(self.base + ['send-keys', '-t', 'demo', *keys], check=True)

    def type(self, text):
        subprocess.run(self.base + ['send-keys', '-t', 'demo', '-l', text], check=True)

    def text(self):
        return subprocess.run(self.base + ['capture-pane', '-p', '-t', 'demo'], capture_output=True,
                              text=True).stdout

    def wait(self, done):
        """Polls the pane until `done` holds for its text, or the limit."""
        until = time.monotonic() + POLL_LIMIT
        while True:
            if done(self.text()):
                return True
            if time.monotonic() > until:
                return False
            time.sleep(0.05)

    def wait_for(self, text):
        return self.wait(lambda pane: text in pane)

    def wait_without(self, text):
        return self.wait(lambda pane: text not in pane)


def flat(pane):
    """The pane's words without the frames, lines run together, so that a
    text broken over two lines of a list is found whole."""
    return ' '.join(pane.replace('\u2551', ' ').split())


class MailScreensTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix='kegl-mail-screens-')
        self.league = os.path.join(self.tmp, 'league')
        self.config = os.path.join(self.tmp, 'config')
        os.makedirs(os.path.join(self.config, 'keglomat'))
        os.mkdir(self.league)
        self.week = os.path.join(self.league, '04OCT01.KGL')
        with open(os.path.join(SAMPLE, '04OCT01.KGL'), 'rb') as f:
            week = f.read()
        section = ['E-MAIL ADDRESSES', ' %d ' % len(mail_test.ADDRESSES)]
        for (team, position), (_, address) in mail_test.ADDRESSES.items():
            section += [' %d  %d ' % (team, position), address]
        with open(self.week, 'wb') as f:
            f.write(week + ''.join(line + '\r\n' for line in section).encode())
        self.tmux = None

    def tearDown(self):
        if self.tmux:
            self.tmux.close()
        shutil.rmtree(self.tmp)

    def start(self):
        """The program in the league's folder, the week loaded, the File
        menu open."""
        command = ('cd %s && env -u LC_ALL TERM=tmux-256color LANG=C.UTF-8 XDG_CONFIG_HOME=%s %s; '
                   'echo "program ended: $?"; exec cat') % (self.league, self.config, KEGLOMAT)
        self.tmux = Tmux(command)
        for shown, keys in [('KEGLOMAT Ver 1.0', ['Space', 'Space']), ('[ KEGLOMAT ]', ['Space']),
                            ('Welcome to KEGLOMAT', ['Space']), ('[ Choose Filename ]', ['Enter'])]:
            self.assertTrue(self.tmux.wait_for(shown), self.tmux.text())
            self.tmux.keys(*keys)
        self.assertTrue(self.tmux.wait_for('Load League File'), self.tmux.text())

    def test_the_address_editor_refuses_what_is_no_address_and_keeps_a_good_one(self):
        self.start()
        t = self.tmux
        t.keys('Right', 'Right')
        self.assertTrue(t.wait_for('E-mail Addresses'), t.text())
        t.keys('E', 'Enter')
        self.assertTrue(t.wait_for('[ E-mail Addresses ]'), t.text())
        self.assertRegex(t.text(), r'Pin Pals +Ann Smith +ann\.smith@example\.org')
        self.assertRegex(t.text(), r'Pin Pals +Carla MacDonald +carla@example\.net')
        t.keys('F1')
        self.assertTrue(t.wait_for('The e-mail address of every bowler and substitute'), t.text())
        t.keys('Escape')
        self.assertTrue(t.wait_without('The e-mail address of every bowler'), t.text())
        t.keys('Down', 'Down', 'Down', 'Enter')  # Dave Olsen, who has none
        self.assertTrue(t.wait_for('E-mail address of Dave Olsen'), t.text())
        for typed, reason in [('dave@example.org, eve@example.org', 'a comma or semicolon: one address only'),
                              ('<dave@example.org>', 'an angle bracket'),
                              ('dave@example.org;Bcc:all@example.org', 'a comma or semicolon'),
                              ('zo\u00eb@example.org', 'a letter beyond ASCII'),
                              # The field takes 254 characters and no more.
                              ('d' * 300, 'no @: an address is name@domain'),
                              ('Dave Olsen', 'a blank')]:
            with self.subTest(typed=typed):
                t.keys('C-y')
                t.type(typed)
                t.keys('Enter')
                self.assertTrue(t.wait_for(reason), t.text())
                t.keys('Space')
                self.assertTrue(t.wait_without(reason), t.text())
                self.assertTrue(t.wait_for('E-mail address of Dave Olsen'), t.text())
        t.keys('C-y')
        t.type('dave.olsen@example.org')
        t.keys('Enter')
        self.assertTrue(t.wait_for('[ E-mail Addresses ]'), t.text())
        self.assertRegex(t.text(), r'Dave Olsen +dave\.olsen@example\.org')
        # Esc in a field leaves the address as it was.
        t.keys('Enter')
        self.assertTrue(t.wait_for('E-mail address of Dave Olsen'), t.text())
        t.keys('C-y')
        t.type('x')
        t.keys('Escape')
        self.assertTrue(t.wait_for('[ E-mail Addresses ]'), t.text())
        self.assertRegex(t.text(), r'Dave Olsen +dave\.olsen@example\.org')
        t.keys('Escape')
        self.assertTrue(t.wait_without('[ E-mail Addresses ]'), t.text())

        # Saved, the week holds it: keglomat mail would send to Dave too.
        t.keys('Left', 'Left')
        self.assertTrue(t.wait_for('Save League File'), t.text())
        t.keys('S', 'Enter')
        self.assertTrue(t.wait_for('Filename:'), t.text())
        t.keys('Enter')
        self.assertTrue(t.wait_for('File already exists, replace?'), t.text())
        t.keys('Y')
        # The save is done when the progress window has come and gone.
        self.assertTrue(t.wait(lambda pane: 'File already exists' not in pane and 'Saving' not in pane and
                               'Save League File' in pane), t.text())
        dry = subprocess.run([KEGLOMAT, 'mail', self.week, '--dry-run'], capture_output=True, text=True)
        self.assertEqual(dry.returncode, 0, dry.stderr)
        self.assertIn('To: Dave Olsen <dave.olsen@example.org>\n', dry.stdout)
        self.assertIn('5 messages would be sent', dry.stdout)

    def test_email_sheets_shows_its_progress_stops_on_escape_and_lists_the_rest(self):
        with mail_test.Server() as server:
            with open(os.path.join(self.config, 'keglomat', 'mail.conf'), 'w') as f:
                f.write('server = %s\nfrom = secretary@example.org\n' % server.url)
            server.handler.hold = threading.Event()
            server.handler.hold_at = 2
            self.start()
            t = self.tmux
            t.keys('Right', 'Right', 'Right')
            self.assertTrue(t.wait_for('E-mail Sheets'), t.text())
            t.keys('E', 'Enter')
            self.assertTrue(t.wait_for('Standings and Averages'), t.text())
            t.keys('Enter')
            self.assertTrue(t.wait_for('Enter Comment if any'), t.text())
            t.type('bowl-off on the 16th')
            t.keys('Enter')
            t.keys('Enter')
            try:
                self.assertTrue(server.handler.holding.wait(POLL_LIMIT), t.text())
                self.assertTrue(t.wait_for('Sending 3 of 4'), t.text())
                self.assertIn('Carla MacDonald', t.text())
                t.keys('Escape')
            finally:
                server.handler.hold.set()
            self.assertTrue(t.wait_for('[ 3 of 4 messages sent ]'), t.text())
            self.assertIn('Gus Petrakis <gus+bowling@example.com>: not sent: the sending was stopped', flat(t.text()))
            self.assertIn('Stopped: the rest were not sent', flat(t.text()))
            self.assertEqual([m[0] for m in server.handler.messages],
                             [['ann.smith@example.org'], ['bob@example.org'], ['carla@example.net']])
            # The sheets as keglomat sheet makes them, the comment as typed
            # in the league's name case.
            text = subprocess.run([KEGLOMAT, 'sheet', 'standings', self.week, '--comment', 'bowl-off on the 16th'],
                                  check=True, capture_output=True).stdout + b'\r\n' + \
                subprocess.run([KEGLOMAT, 'sheet', 'averages', self.week], check=True, capture_output=True).stdout
            msg = email.message_from_bytes(server.handler.messages[0][2], policy=email.policy.default)
            self.assertEqual(next(msg.iter_parts()).get_payload(decode=True), text.decode('cp437').encode())
        with open(os.path.join(self.league, 'MAIL.LOG'), encoding='utf-8') as f:
            log = [line.rstrip('\n').split('\t') for line in f]
        self.assertEqual([(l[2], l[4]) for l in log], [('Ann Smith', 'sent'), ('Bob Jones', 'sent'),
                                                        ('Carla MacDonald', 'sent'), ('Gus Petrakis', 'failed')])
        self.assertEqual(log[3][5], 'not sent: the sending was stopped')
        t.keys('Escape')
        self.assertTrue(t.wait_without('messages sent'), t.text())


if __name__ == '__main__':
    KEGLOMAT, SAMPLE = os.path.abspath(sys.argv[1]), sys.argv[2]
    mail_test.KEGLOMAT, mail_test.SAMPLE = KEGLOMAT, SAMPLE
    unittest.main(argv=sys.argv[:1], verbosity=2)
