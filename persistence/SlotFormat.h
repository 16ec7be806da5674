// The slot file: a header, the page and line texts, a fixed block, then the
// sections STK, VAR, DEF, SEL, WND, SPR, BUF, BTN, ANM, GG in this order,
// the order of the rows in SlotSections.cpp. Little-endian words, padded
// strings, 32-byte name fields and tag words.
#pragma once

#include "persistence/SlotImage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zav::persistence {

std::vector<uint8_t> EncodeSlot(const SlotImage& image);

// The whole file parsed, or nullopt when any part of it is damaged: a
// first word other than 1, a string without its zero, a missing tag, a
// count out of range, a record cut short.
std::optional<SlotImage> DecodeSlot(std::span<const uint8_t> bytes);

// Whether the file's first word marks a save.
bool MarksSave(std::span<const uint8_t> bytes);

} // namespace zav::persistence
