#include "platform/doserror.h"
