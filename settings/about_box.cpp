#include "settings/about_box.h"
#include "platform/widget_design.h"

#include "platform/pictures.h"
#include "platform/ui.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {
// A label that reports a left click, for the two address lines.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), m_onClick(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(298, 213);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Panel1 = named(new QFrame(this), "Panel1", {8, 8, 281, 161});
    // A lowered outer bevel around a raised inner one.
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    auto* inner = new QFrame(Panel1);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    inner->setGeometry(1, 1, 279, 159);

    ProgramIcon = named(new QLabel(Panel1), "ProgramIcon", {8, 8, 81, 81});
    ProgramIcon->setPixmap(picture(Picture::AppIcon));
    ProgramIcon->setScaledContents(true);
    ProductName =
        named(new QLabel(QStringLiteral("Zavlin"), Panel1), "ProductName", {104, 16, 169, 17});
    ProductName->setFont(pixelFont(QStringLiteral("Times New Roman"), 13, true));
    ProductName->setWordWrap(true);
    Version =
        named(new QLabel(QStringLiteral("Версия ") + QStringLiteral(ZAVLIN_VERSION_TEXT), Panel1),
              "Version", {104, 40, 169, 13});
    Comments = named(new QLabel(QStringLiteral("Разработчики Zavlin"), Panel1), "Comments",
                     {104, 64, 169, 13});
    Label1 = named(new ClickableLabel(contactEmail(), Panel1, [this] { Label1Click(); }), "Label1",
                   {8, 104, 265, 13});
    const QString sitePrefix = QStringLiteral("Официальный сайт программы: ");
    Label2 = named(new ClickableLabel(sitePrefix + webSite(), Panel1, [this] { Label2Click(); }),
                   "Label2", {8, 124, 265, 30});
    // The address goes whole onto the second line rather than broken after "https://".
    const QFontMetrics metrics(Label2->font());
    Label2->setFixedWidth(std::min(265, std::max(metrics.horizontalAdvance(sitePrefix.trimmed()),
                                                 metrics.horizontalAdvance(webSite())) +
                                            4));
    Label2->setWordWrap(true);
    for (QLabel* link : {Label1, Label2}) {
        QPalette blue = link->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        link->setPalette(blue);
    }

    OKButton = named(new QPushButton(QStringLiteral("OK"), this), "OKButton",
                     {(298 - 75) / 2, 180, 75, 25});
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString TAboutBox::contactEmail() {
    return QStringLiteral(ZAVLIN_CONTACT_EMAIL);
}
QString TAboutBox::webSite() {
    return QStringLiteral(ZAVLIN_WEB_SITE);
}

void TAboutBox::openFromMainWindow() {
    if (const QScreen* shown = screen()) {
        QRect centred = geometry();
        centred.moveCenter(shown->availableGeometry().center());
        move(centred.topLeft());
    }
    ui().showModal(*this);
}

// The shell's answer is not looked at: with no program for the address nothing happens.
void TAboutBox::Label1Click() {
    ui().openUrl(QUrl(QStringLiteral("mailto:") + contactEmail()));
}

void TAboutBox::Label2Click() {
    ui().openUrl(QUrl(webSite()));
}
