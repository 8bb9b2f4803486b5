#include "regfields.h"

#include "registerimage.h"

#include <cstring>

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
    if (start < 0 || start >= imageBytes.size() || area.maxBytes <= 0)
        return {};
    const int available = int(qMin(qint64(area.maxBytes), imageBytes.size() - start));
    const char* first = imageBytes.constData() + start;
    const void* zero = std::memchr(first, 0, size_t(available));
    const int length = zero ? int(static_cast<const char*>(zero) - first) : available;
    return QString::fromUtf8(first, length);
}

QVector<Row> identificationRows(const QByteArray& imageBytes)
{
    // Word 1, the protocol word, in lowercase hexadecimal without prefix or zero fill.
    uint32_t protocol = 0;
    if (imageBytes.size() >= 8) {
        protocol = readLe32(reinterpret_cast<const uint8_t*>(imageBytes.constData()) + 4);
    }
    return {
        { QStringLiteral("协议版本"), areaText(imageBytes, kVersionArea) },
        { QStringLiteral("DATE"), areaText(imageBytes, kDateArea) },
        { QStringLiteral("TIME"), areaText(imageBytes, kTimeArea) },
        { QStringLiteral("GIT"), areaText(imageBytes, kGitArea) },
        { QStringLiteral("Protocol"), QString::number(protocol, 16) },
    };
}

} // namespace RegFields
