// The host's own cost per word exchange in SYNC and DOWNLOAD, measured against the
// virtual codec (whose own bookkeeping is counted in, so the figures are an upper bound).
// A full-speed USB HID exchange takes at least about 1 ms; the host's share should stay
// under 2 % of that, 20 us per exchange. The reference is the bare cost of handing an
// 11-byte report to a handle and reading one back, with no protocol around it.
#include "devicelink.h"
#include "registerimage.h"
#include "virtualcodec.h"
#include "xn7720.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kWords = RegisterImage::kWordCount;

struct Device {
    QTemporaryDir dir;
    VirtualCodec codec { dir.path() };
    Device()
    {
        setDeviceBackends({ &codec });
        openDevice(QString::fromLatin1(VirtualCodec::kPath));
    }
    ~Device()
    {
        closeDevice();
        setDeviceBackends({});
    }
};

void perExchange(benchmark::State& state, int exchangesPerIteration)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * exchangesPerIteration);
    // (exchanges x 1e-6 x iterations / seconds), inverted: microseconds per exchange.
    state.counters["us_per_exchange"] = benchmark::Counter(
        exchangesPerIteration * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReferenceBareReport(benchmark::State& state)
{
    Device device;
    std::unique_ptr<HidHandle> handle = device.codec.open(QByteArray(VirtualCodec::kPath));
    for (auto _ : state) {
        for (int i = 0; i < kWords; ++i) {
            const CommandReport::Bytes out
                = CommandReport::request(Protocol::Command::ReadWord, uint32_t(i), 0).toBytes();
            handle->write(out.data(), out.size());
            CommandReport::Bytes in {};
            handle->read(in.data(), in.size(), 0);
            benchmark::DoNotOptimize(in);
        }
        device.codec.clearReceived();
    }
    perExchange(state, kWords);
}
BENCHMARK(BM_ReferenceBareReport);

void BM_ReadWordLoop(benchmark::State& state)
{
    Device device;
    for (auto _ : state) {
        for (int i = 0; i < kWords; ++i)
            benchmark::DoNotOptimize(readWord(uint32_t(i), RegisterImage::instance().wordAddress(i)));
        device.codec.clearReceived();
    }
    perExchange(state, kWords);
}
BENCHMARK(BM_ReadWordLoop);

void BM_DownloadLoop(benchmark::State& state)
{
    Device device;
    for (auto _ : state) {
        for (int i = 0; i < kWords; ++i)
            benchmark::DoNotOptimize(writeWord(uint32_t(i), RegisterImage::instance().word(i)));
        device.codec.clearReceived();
    }
    perExchange(state, kWords);
}
BENCHMARK(BM_DownloadLoop);

// The whole SYNC and DOWNLOAD buttons of the main window, events between reads included.
void windowButton(benchmark::State& state, const char* name)
{
    Device device;
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    XN7720 window;
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
    for (auto _ : state) {
        button->click();
        device.codec.clearReceived();
    }
    perExchange(state, kWords);
}

void BM_SyncButton(benchmark::State& state)
{
    windowButton(state, "pushButton_SYNC");
}
BENCHMARK(BM_SyncButton);

void BM_DownloadButton(benchmark::State& state)
{
    windowButton(state, "pushButton_DOWNLOAD");
}
BENCHMARK(BM_DownloadButton);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
