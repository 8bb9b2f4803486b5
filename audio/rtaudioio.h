// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio/audioio.h"

// AudioIo on RtAudio: one duplex stream (playback and capture in one callback, one clock) on
// the system's sound server (PulseAudio or PipeWire's PulseAudio service, else ALSA) on Linux,
// WASAPI on Windows. The stream runs on RtAudio's own thread; playAndRecord() waits for it.
class RtAudioIo : public AudioIo
{
public:
    RtAudioIo();
    ~RtAudioIo() override;

    std::vector<AudioDeviceInfo> devices(QString* error) override;
    bool playAndRecord(const DuplexRequest& request, const std::vector<float>& played, std::vector<float>* recorded,
        const DuplexProgress& progress, const std::atomic<bool>* cancel, QString* error) override;
};
