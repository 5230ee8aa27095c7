#pragma once
// JPEGs made at test time: a real one from the game's encoder, and hand-made progressive ones of any
// number of scans (a grey picture: one DC scan, then AC bands, the last band repeated past ten), as
// a hostile server would make a picture that costs a decoder a pass per scan.

#include <string>

namespace testsupport {

// A `width` x `height` picture of one colour as the game's encoder writes it (one baseline scan).
std::string BaselineJpeg(int width, int height);
// A grey `side` x `side` progressive JPEG of `scans` scans (side a multiple of 8).
std::string ProgressiveJpeg(int side, int scans);
// `jpeg` with its last scan, header and data, repeated `times` more times before its EOI.
std::string WithLastScanRepeated(const std::string& jpeg, int times);

}  // namespace testsupport
