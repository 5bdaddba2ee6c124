#pragma once

// The iteration count new password digests are made with. Its definition sits alone in
// DigestIterations.cpp, inside the admin frame library, so that a test program can link a small count
// of its own ahead of the library; the programs always get PasswordHash::iterations.
namespace DigestIterations
{
int forNewDigests();
} // namespace DigestIterations
