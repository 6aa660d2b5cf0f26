#include "tests/support/XErrors.h"

#include <X11/Xlib.h>

#include <atomic>

namespace
{
std::atomic<int> xErrors { 0 };

// Called by Xlib on whichever thread made the failing request.
int countXError (Display*, XErrorEvent*)
{
    ++xErrors;
    return 0;
}
} // namespace

void countAndIgnoreXErrors() { XSetErrorHandler (countXError); }

int getXErrorCount() { return xErrors.load(); }
