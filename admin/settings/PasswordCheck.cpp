#include "PasswordCheck.h"

bool PasswordCheck::matches(const QString& stored, const QString& typed)
{
    return stored == typed;
}
