#pragma once

#include "audioio.h"
#include "virtualaudiopath.h"

#include <functional>

// The software codec as a sound card: one output and one input device, each take run through
// its audio path with the words the codec holds at that moment. Returns as soon as the take is
// computed (it does not wait out the sweep's real time).
class VirtualCodecAudio : public AudioIo
{
public:
    static constexpr const char* kDeviceName = "velmo Korvi virtual codec";

    VirtualCodecAudio(std::function<RegisterWords()> words, const VirtualAudioOptions& options);

    VirtualAudioPath& path() { return m_path; }
    std::vector<AudioDeviceInfo> devices(QString* error) override;
    bool playAndRecord(const DuplexRequest& request, const std::vector<float>& played, std::vector<float>* recorded,
        const DuplexProgress& progress, const std::atomic<bool>* cancel, QString* error) override;

private:
    std::function<RegisterWords()> m_words;
    VirtualAudioPath m_path;
    unsigned m_takes = 0;
};
