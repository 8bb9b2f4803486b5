// SPDX-License-Identifier: GPL-3.0-or-later
// The host's own cost per word exchange in SYNC and DOWNLOAD, measured against the
// virtual codec (whose own bookkeeping is counted in, so the figures are an upper bound).
// A full-speed USB HID exchange takes at least about 1 ms; the host's share should stay
// under 2 % of that, 20 us per exchange. The reference is the bare cost of handing an
// 11-byte report to a handle and reading one back, with no protocol around it.
//
// The codec answers at once (no USB latency), so every figure is CPU work of the calling
// thread: the device runs on it too. The LinkOverBare cases alternate batches of 256
// exchanges of the reference and of the link and build their ratio from the thread's CPU
// time, so the load of a shared machine weighs on both alike.
#include "bench/support/threadcpuclock.h"
#include "core/registerimage.h"
#include "device/devicelink.h"
#include "device/virtualcodec.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kWords = RegisterImage::kWordCount;

struct Device {
    QTemporaryDir dir;
    VirtualCodec codec { dir.path() };
    DeviceLink link { { &codec } };
    std::unique_ptr<HidHandle> bare;
    Device()
    {
        codec.setLatencyUs(0);
        link.open(QString::fromLatin1(VirtualCodec::kPath));
        bare = codec.open(QByteArray(VirtualCodec::kPath));
    }
};

void perExchange(benchmark::State& state, int exchangesPerIteration)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * exchangesPerIteration);
    // (exchanges x 1e-6 x iterations / seconds), inverted: microseconds per exchange.
    state.counters["us_per_exchange"] = benchmark::Counter(
        exchangesPerIteration * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 256 "R" requests handed to the handle as bytes, each followed by reading the reply.
void bareReports(Device& device)
{
    for (int i = 0; i < kWords; ++i) {
        const CommandReport::Bytes out = CommandReport::request(Protocol::Command::ReadWord, uint32_t(i), 0).toBytes();
        device.bare->write(out.data(), out.size());
        CommandReport::Bytes in {};
        device.bare->read(in.data(), in.size(), 0);
        benchmark::DoNotOptimize(in);
    }
}

// SYNC's exchanges: every word read through the link.
bool readWords(Device& device)
{
    bool ok = true;
    for (int i = 0; i < kWords; ++i) {
        uint32_t value = 0;
        ok = device.link.readWord(uint32_t(i), &value) && ok;
        benchmark::DoNotOptimize(value);
    }
    return ok;
}

// DOWNLOAD's exchanges: every word written through the link and its status checked.
bool writeWords(Device& device)
{
    bool ok = true;
    for (int i = 0; i < kWords; ++i)
        ok = device.link.writeWord(uint32_t(i), device.codec.word(i)) && ok;
    return ok;
}

void BM_ReferenceBareReport(benchmark::State& state)
{
    Device device;
    for (auto _ : state) {
        bareReports(device);
        device.codec.clearReceived();
    }
    perExchange(state, kWords);
}
BENCHMARK(BM_ReferenceBareReport);

void BM_LinkLoop(benchmark::State& state, bool (*words)(Device&))
{
    Device device;
    for (auto _ : state) {
        if (!words(device)) {
            state.SkipWithError(qPrintable(device.link.lastError()));
            break;
        }
        device.codec.clearReceived();
    }
    perExchange(state, kWords);
}

BENCHMARK_CAPTURE(BM_LinkLoop, read_word, readWords);
BENCHMARK_CAPTURE(BM_LinkLoop, write_word, writeWords);

// The figure that counts: link over bare report, per exchange, from interleaved batches.
void BM_LinkOverBare(benchmark::State& state, bool (*words)(Device&))
{
    Device device;
    ThreadCpuClock::duration bare {};
    ThreadCpuClock::duration link {};
    for (auto _ : state) {
        const auto t0 = ThreadCpuClock::now();
        bareReports(device);
        const auto t1 = ThreadCpuClock::now();
        const bool ok = words(device);
        const auto t2 = ThreadCpuClock::now();
        if (!ok) {
            state.SkipWithError(qPrintable(device.link.lastError()));
            break;
        }
        bare += t1 - t0;
        link += t2 - t1;
        device.codec.clearReceived();
    }
    const double exchanges = double(state.iterations()) * kWords;
    state.counters["bare_us"] = toUs(bare) / exchanges;
    state.counters["link_us"] = toUs(link) / exchanges;
    // The host's share on top of moving the report (goal: well under 20 us).
    state.counters["extra_us"] = toUs(link - bare) / exchanges;
    state.counters["ratio"] = double(link.count()) / double(bare.count());
}

BENCHMARK_CAPTURE(BM_LinkOverBare, read_word, readWords);
BENCHMARK_CAPTURE(BM_LinkOverBare, write_word, writeWords);

} // namespace

int main(int argc, char** argv)
{
    // The link words its errors through the translator.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
