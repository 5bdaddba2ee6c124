#include "DbError.h"

DbError::DbError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message)
{
}

DbError DbError::noCurrentRow()
{
    return DbError(Kind::NoCurrentRow,
                   QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                  "deleted."));
}

qint64 DbError::code() const
{
    switch (m_kind) {
    case Kind::ProviderFailure:
        return -2147467259;
    case Kind::WrongPassword:
        return -2147217843;
    case Kind::NoCurrentRow:
        return 3021;
    case Kind::FileNotFound:
        return 53;
    case Kind::InvalidPicture:
        return 481;
    case Kind::TypeMismatch:
        return 13;
    case Kind::Overflow:
        return 6;
    }
    return 0;
}

QString DbError::describe() const
{
    static const char* const names[] = {"ProviderFailure", "WrongPassword",  "NoCurrentRow",
                                        "FileNotFound",    "InvalidPicture", "TypeMismatch",
                                        "Overflow"};
    return QStringLiteral("%1 (%2): %3")
        .arg(QLatin1String(names[int(m_kind)]))
        .arg(code())
        .arg(m_message);
}
