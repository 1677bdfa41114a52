#pragma once
// Keeps every character but the allowed ones out of a line edit, whether typed or pasted:
// the validator strips them from the edited text before the box takes it, so a control
// character or a letter never reaches the box. Backspace and Enter are keys, not text,
// and pass untouched.
#include <QValidator>

class CharacterFilter : public QValidator {
    Q_OBJECT
public:
    CharacterFilter(QString allowed, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    QString m_allowed;
};

// The allowed characters of the new receipt dialog's phone, IMEI and price boxes.
inline const QString DigitsDashDot = QStringLiteral("0123456789-.");
// The allowed characters of the warranty count.
inline const QString DigitsOnly = QStringLiteral("0123456789");
