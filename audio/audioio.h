// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <vector>

// The seam between a measurement and the sound card: list the devices, and play one buffer
// while recording as many samples on the same clock. A blocking call, made from a worker
// thread; tests replace it with the virtual codec's audio path.

struct AudioDeviceInfo {
    QString name;
    int outputChannels = 0;
    int inputChannels = 0;
    bool defaultOutput = false;
    bool defaultInput = false;
};

struct DuplexRequest {
    QString outputDevice; // empty: the default output
    QString inputDevice; // empty: the default input
    int sampleRate = 48000;
};

// Called on the measuring thread every few tens of milliseconds: how much of the buffer has
// been played (0 … 1) and the input's peak level since the last call (0 … 1 of full scale).
using DuplexProgress = std::function<void(double fraction, float inputPeak)>;

class AudioIo
{
public:
    virtual ~AudioIo() = default;

    virtual std::vector<AudioDeviceInfo> devices(QString* error) = 0;
    // Plays `played` (mono; every output channel gets it) and records the first input channel
    // for as many samples, starting together. False with a reason on failure or when `cancel`
    // became true.
    virtual bool playAndRecord(const DuplexRequest& request, const std::vector<float>& played,
        std::vector<float>* recorded, const DuplexProgress& progress, const std::atomic<bool>* cancel, QString* error)
        = 0;
};
