#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// A file name as the system keeps it: bytes, which need not be text in any encoding. A
// name from the command line or from a dropped address stays bytes all the way to
// open(); turning it into text and back would lose every byte that is not UTF-8.
class FileName
{
public:
    FileName() = default;
    explicit FileName(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }

    // A name the user picked as text, in a file dialog.
    static FileName fromText(const QString &path);

    // The local file that a "file://" address names: the host empty or "localhost", the
    // path percent-decoded into bytes, any query or fragment left off. Nothing for
    // another host, a missing path, a malformed escape or a NUL in the decoded path.
    static std::optional<FileName> fromFileAddress(QByteArrayView address);

    const QByteArray &bytes() const { return m_bytes; }

    // The name as the user reads it in a message: bytes that are not UTF-8 show as U+FFFD.
    QString display() const;

    friend bool operator==(const FileName &, const FileName &) = default;

private:
    QByteArray m_bytes;
};
