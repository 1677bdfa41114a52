#pragma once
// A LineStream that records what a printout sends, so a printout is checked as the exact
// sequence of its calls. Fonts are recorded by the names a test gives them.
#include "platform/program_error.h"
#include "printing/line_stream.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <optional>

class RecordingLineStream : public LineStream {
public:
    // Readable calls, in order: "font <name>", "begin", "text <text>", "line", "end".
    QStringList calls;
    // The fonts made current, in order.
    QList<PrintFont> fonts;
    // BeginJob throws ProgramError with this text (and opens no job) when set.
    std::optional<QString> beginFailure;
    bool open = false;
    int jobs = 0; // jobs begun

    // Gives a font the name its calls are recorded by; unnamed fonts are recorded by face,
    // size and style, e.g. "font Arial 10pt bold italic #000000".
    void nameFont(const QString& name, const PrintFont& font) { m_names.append({font, name}); }

    QString fontName(const PrintFont& font) const {
        for (const auto& [known, name] : m_names)
            if (known == font)
                return name;
        QString text = font.font.family() + QLatin1Char(' ');
        text += font.font.pointSize() > 0
                    ? QString::number(font.font.pointSize()) + QStringLiteral("pt")
                    : QString::number(font.font.pixelSize()) + QStringLiteral("px");
        if (font.font.bold())
            text += QStringLiteral(" bold");
        if (font.font.italic())
            text += QStringLiteral(" italic");
        return text + QLatin1Char(' ') + font.color.name();
    }

    // The printed lines as texts: the segments of each line joined, one entry per EndLine.
    QStringList lines() const {
        QStringList out;
        QString current;
        for (const QString& call : calls) {
            if (call.startsWith(QLatin1String("text ")))
                current += call.mid(5);
            else if (call == QLatin1String("line")) {
                out << current;
                current.clear();
            }
        }
        return out;
    }

    void UseFont(const PrintFont& font) override {
        fonts << font;
        calls << QStringLiteral("font ") + fontName(font);
    }
    void BeginJob() override {
        calls << QStringLiteral("begin");
        if (open)
            throw ProgramError(QStringLiteral("Printing in progress"));
        if (beginFailure)
            throw ProgramError(*beginFailure);
        open = true;
        ++jobs;
    }
    void WriteText(const QString& text) override { calls << QStringLiteral("text ") + text; }
    void EndLine() override { calls << QStringLiteral("line"); }
    void EndJob() override {
        calls << QStringLiteral("end");
        open = false;
    }

private:
    QList<QPair<PrintFont, QString>> m_names;
};
