#pragma once
// Sound files for the audio tests, made on the spot.

#include <string>

namespace testsupport {

// A short mono 16-bit tone as a RIFF WAVE file.
void writeTone(const std::string& path, double seconds);

}  // namespace testsupport
