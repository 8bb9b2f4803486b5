#include "testsupport.h"

#include "devicelink.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

VirtualDeviceFixture::VirtualDeviceFixture(bool open)
    : m_codec(std::make_unique<VirtualCodec>(m_dir.path()))
{
    setWriteThrough(true);
    setDeviceBackends({ m_codec.get() });
    if (open)
        openDevice(QString::fromLatin1(VirtualCodec::kPath));
}

VirtualDeviceFixture::~VirtualDeviceFixture()
{
    closeDevice();
    setDeviceBackends({});
    setWriteThrough(true);
}

QVector<QPair<uint32_t, uint32_t>> VirtualDeviceFixture::writtenWords() const
{
    QVector<QPair<uint32_t, uint32_t>> out;
    for (const CommandReport& r : m_codec->receivedCommands(Protocol::Command::WriteWord))
        out << qMakePair(r.address, r.value);
    return out;
}

namespace
{
QtMessageHandler g_previous = nullptr;

void failingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("No matching signal"))) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(message));
        std::abort();
    }
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

void failOnNoMatchingSignal()
{
    g_previous = qInstallMessageHandler(failingHandler);
}
