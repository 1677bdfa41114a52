#include "settings/about_box.h"
#include "platform/form_design.h"

#include "platform/dialogs.h"
#include "platform/pictures.h"

#include <QPushButton>
#include <QScreen>
#include <QUrl>

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    applyFormDesign(*this);
    // Window flags are no property a form can hold.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    programIcon->setPixmap(picture(Picture::AppIcon));
    versionLabel->setText(QStringLiteral("Версия ") + QStringLiteral(ZAVLIN_VERSION_TEXT));
    emailLabel->setText(contactEmail());
    const QString sitePrefix = QStringLiteral("Официальный сайт программы: ");
    webSiteLabel->setText(sitePrefix + webSite());
    // The address goes whole onto the second line rather than broken after "https://"; the
    // width follows the font the line is shown in, so it is measured here, not in the form.
    const QFontMetrics metrics(webSiteLabel->font());
    webSiteLabel->setFixedWidth(
        std::min(265, std::max(metrics.horizontalAdvance(sitePrefix.trimmed()),
                               metrics.horizontalAdvance(webSite())) +
                          4));
    emailLabel->setClickHandler([this] { writeEmail(); });
    webSiteLabel->setClickHandler([this] { openWebSite(); });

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
