// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reg/regfields.h"

#include <QCoreApplication>

#include "core/textpacking.h"

namespace RegFields
{

uint32_t parseHex(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    return ok ? uint32_t(value) : 0;
}

QString formatValue(uint32_t value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

QString areaText(const QByteArray& imageBytes, TextArea area)
{
    // In 64 bits: four times any int fits, so no word index can overflow the byte offset.
    const qint64 start = qint64(area.firstWord) * 4;
    if (start < 0 || start >= imageBytes.size())
        return {};
    return QString::fromUtf8(TextPacking::zeroTerminated(imageBytes.mid(int(start)), area.maxBytes));
}

QVector<Row> identificationRows(const QByteArray& imageBytes)
{
    // The protocol word in lowercase hexadecimal without prefix or zero fill; 0 when the
    // bytes end before it does.
    const QByteArray protocolBytes = imageBytes.mid(RegisterMap::kProtocol * 4, 4);
    const uint32_t protocol = protocolBytes.size() == 4 ? TextPacking::packWords(protocolBytes, 1).at(0) : 0;
    return {
        { QCoreApplication::translate("REG", "协议版本"), areaText(imageBytes, kVersionArea) },
        { QCoreApplication::translate("REG", "DATE"), areaText(imageBytes, kDateArea) },
        { QCoreApplication::translate("REG", "TIME"), areaText(imageBytes, kTimeArea) },
        { QCoreApplication::translate("REG", "GIT"), areaText(imageBytes, kGitArea) },
        { QCoreApplication::translate("REG", "Protocol"), QString::number(protocol, 16) },
    };
}

} // namespace RegFields
