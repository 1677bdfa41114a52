#include "settings/about_box.h"
#include "platform/widget_design.h"

#include "platform/dialogs.h"
#include "platform/pictures.h"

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

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(298, 213);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    panel = named(new QFrame(this), "panel", {8, 8, 281, 161});
    // A lowered outer bevel around a raised inner one.
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setMidLineWidth(0);
    auto* inner = new QFrame(panel);
    inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    inner->setGeometry(1, 1, 279, 159);

    programIcon = named(new QLabel(panel), "programIcon", {8, 8, 81, 81});
    programIcon->setPixmap(picture(Picture::AppIcon));
    programIcon->setScaledContents(true);
    productNameLabel =
        named(new QLabel(QStringLiteral("Zavlin"), panel), "productNameLabel", {104, 16, 169, 17});
    productNameLabel->setFont(pixelFont(QStringLiteral("Times New Roman"), 13, true));
    productNameLabel->setWordWrap(true);
    versionLabel =
        named(new QLabel(QStringLiteral("Версия ") + QStringLiteral(ZAVLIN_VERSION_TEXT), panel),
              "versionLabel", {104, 40, 169, 13});
    commentsLabel = named(new QLabel(QStringLiteral("Разработчики Zavlin"), panel), "commentsLabel",
                          {104, 64, 169, 13});
    emailLabel = named(new ClickableLabel(contactEmail(), panel, [this] { writeEmail(); }),
                       "emailLabel", {8, 104, 265, 13});
    const QString sitePrefix = QStringLiteral("Официальный сайт программы: ");
    webSiteLabel =
        named(new ClickableLabel(sitePrefix + webSite(), panel, [this] { openWebSite(); }),
              "webSiteLabel", {8, 124, 265, 30});
    // The address goes whole onto the second line rather than broken after "https://".
    const QFontMetrics metrics(webSiteLabel->font());
    webSiteLabel->setFixedWidth(
        std::min(265, std::max(metrics.horizontalAdvance(sitePrefix.trimmed()),
                               metrics.horizontalAdvance(webSite())) +
                          4));
    webSiteLabel->setWordWrap(true);
    for (QLabel* link : {emailLabel, webSiteLabel}) {
        QPalette blue = link->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        link->setPalette(blue);
    }

    okButton = named(new QPushButton(QStringLiteral("OK"), this), "okButton",
                     {(298 - 75) / 2, 180, 75, 25});
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString AboutBox::contactEmail() {
    return QStringLiteral(ZAVLIN_CONTACT_EMAIL);
}
QString AboutBox::webSite() {
    return QStringLiteral(ZAVLIN_WEB_SITE);
}

void AboutBox::openFromMainWindow() {
    if (const QScreen* shown = screen()) {
        QRect centred = geometry();
        centred.moveCenter(shown->availableGeometry().center());
        move(centred.topLeft());
    }
    dialogs().showModal(*this);
}

// The shell's answer is not looked at: with no program for the address nothing happens.
void AboutBox::writeEmail() {
    dialogs().openUrl(QUrl(QStringLiteral("mailto:") + contactEmail()));
}

void AboutBox::openWebSite() {
    dialogs().openUrl(QUrl(webSite()));
}
