// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/aboutdialog.h"

#include "app/korviversion.h"
#include "common/retranslate.h"
#include "device/hidapibackend.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <qcustomplot.h>

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
    // The object name gives the dialog a fixed name that other code can look it up by.
    setObjectName(QStringLiteral("dialog_ABOUT"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(this);
    // The title and the text are set only inside this function, which Retranslate::bind ties to
    // the dialog, so both follow the language chosen later. The text is rebuilt whole because each
    // of its lines goes through tr().
    Retranslate::bind(this, [this, text] {
        setWindowTitle(tr("About velmo EQ Korvi"));
        text->setText(aboutText());
    });
    text->setObjectName(QStringLiteral("label_ABOUT"));
    text->setTextFormat(Qt::RichText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it only hides the dialog; the Help menu finds the
    // same dialog again and shows it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString AboutDialog::aboutText()
{
    // When the Qt the program was compiled against and the Qt loaded at run time agree, one number
    // is shown, such as "6.5.3"; otherwise both are shown, such as "6.5.3 (built with 6.5.0)".
    const QString qtVersions = QString::fromLatin1(QT_VERSION_STR) == QString::fromLatin1(qVersion())
        ? QString::fromLatin1(qVersion())
        : tr("%1 (built with %2)").arg(QString::fromLatin1(qVersion()), QString::fromLatin1(QT_VERSION_STR));
    // The same rule holds for hidapi, using the running and built versions that the backend
    // reports.
    const HidapiBackend::Versions hid = HidapiBackend::libraryVersions();
    const QString hidVersions
        = hid.running == hid.built ? hid.running : tr("%1 (built with %2)").arg(hid.running, hid.built);
    QStringList lines;
    lines << QStringLiteral("<b>velmo EQ Korvi %1</b>").arg(QStringLiteral(KORVI_VERSION_TEXT))
          << tr("Configuration tool for the USB audio codec with a built-in DSP.") << QString()
          << tr("Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later), with no "
                "warranty. The licence text is in the file LICENSE that comes with the program.") << QString()
          << tr("Libraries:") << tr("Qt %1 (LGPL-3.0)").arg(qtVersions)
          << tr("QCustomPlot %1 (GPL-3.0)").arg(QStringLiteral(QCUSTOMPLOT_VERSION_STR))
          << tr("hidapi %1 (BSD-3-Clause)").arg(hidVersions);
    // The empty strings in the list become blank lines between the blocks, because the lines are
    // joined with <br>.
    return lines.join(QStringLiteral("<br>"));
}
