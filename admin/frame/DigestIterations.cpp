/*
 * Returns PasswordHash::iterations, the count used for every new digest.
 */
#include "DigestIterations.h"

#include "PasswordHash.h"

int DigestIterations::forNewDigests()
{
    return PasswordHash::iterations;
}
