#pragma once

// How many winners one draw can have: text lines, and photos (one slot each). Large events
// draw hundreds of small prizes, so a batch goes well beyond one screenful at the configured
// font; the stage lays out whatever it holds so that every winner is seen.
namespace DrawBatch {
constexpr int mostTexts = 100;
constexpr int mostPhotos = 24;
} // namespace DrawBatch
