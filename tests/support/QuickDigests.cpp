// New password digests in tests take a small iteration count: the log-in and account tests make
// many, and at the programs' count they spent most of their time on them. Linked into each test
// as an object ahead of the admin library, so the library's own definition is never pulled in.
#include "DigestIterations.h"

int DigestIterations::forNewDigests()
{
    return 1000;
}
