#pragma once
// A failure that an operation does not handle itself travels as ProgramError to the
// guard at the edge of the event handler, which shows it in the program-wide error box.
// No exception ever crosses Qt's event loop.
#include <QString>
#include <exception>
#include <functional>

class ProgramError : public std::exception {
public:
    explicit ProgramError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString& text() const noexcept { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// Runs the handler; a ProgramError (or any std::exception) it throws is shown by the
// program-wide error display with a full stop added, and the program goes on.
void guarded(const std::function<void()>& handler);
