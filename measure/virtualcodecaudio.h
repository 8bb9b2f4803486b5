// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio/audioio.h"
#include "measure/virtualaudiopath.h"

#include <functional>

class VirtualCodec;

// The software codec as a sound card: one output and one input device, each take run through
// its audio path with the words the codec holds at that moment. Returns as soon as the take is
// computed (it does not wait out the sweep's real time).
class VirtualCodecAudio : public AudioIo
{
public:
    static constexpr const char* kDeviceName = "velmo Korvi virtual codec";

    VirtualCodecAudio(std::function<RegisterWords()> words, const VirtualAudioOptions& options);
    // The words `codec` holds now, read under its lock (it must outlive the function).
    static std::function<RegisterWords()> wordsOf(const VirtualCodec* codec);
    // A transducer response file (frequency and dB, in any format a target is read from).
    static bool loadTransducer(const QString& path, TargetCurve* curve, QString* error);

    VirtualAudioPath& path() { return m_path; }
    std::vector<AudioDeviceInfo> devices(QString* error) override;
    bool playAndRecord(const DuplexRequest& request, const std::vector<float>& played, std::vector<float>* recorded,
        const DuplexProgress& progress, const std::atomic<bool>* cancel, QString* error) override;

private:
    std::function<RegisterWords()> m_words;
    VirtualAudioPath m_path;
    unsigned m_takes = 0;
};
