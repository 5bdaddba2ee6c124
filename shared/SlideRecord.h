#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// One row read from the database: every field reads as text, Null as the empty text, and
// converts to a number or truth value the way the drawing and editing code expects.
// Conversions that cannot be made throw DbError (TypeMismatch or Overflow).
class SlideRecord
{
public:
    SlideRecord() = default;
    explicit SlideRecord(QHash<QString, QVariant> values) : m_values(std::move(values)) {}

    QString text(const QString& column) const;
    // Yes/no columns are true only when they hold -1.
    bool isTrue(const QString& column) const;
    double toReal(const QString& column) const;
    qint32 toInt32(const QString& column) const;
    qint16 toInt16(const QString& column) const;
    // "True"/"False" in any letter case, or a number where non-zero is true.
    bool toBool(const QString& column) const;

    void set(const QString& column, const QVariant& value) { m_values.insert(column, value); }

private:
    // By the exact name, or that name in small letters as PostgreSQL gives it; any other
    // letter case reads as a missing column, that is as Null.
    QVariant value(const QString& column) const;

    QHash<QString, QVariant> m_values;
};
