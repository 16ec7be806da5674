// The sections of a slot file, each with its writer and its reader; the
// file's order is the order of SlotFormat.cpp. A reader stops at the first
// thing that is not as the format lays it out and returns false; nothing
// is read outside the image.
#pragma once

#include "base/ImageReader.h"
#include "base/ImageWriter.h"
#include "persistence/SlotImage.h"

namespace zav::persistence {

// The 32-byte name field, at most 31 bytes and always zero-terminated.
inline constexpr size_t kNameField = 32;
// The most records a table section is read with: more than any table the
// scene makes (the load then compares with the real tables).
inline constexpr size_t kMaxTableRecords = 256;

// Header, page and line text, the fixed block and the tag "STK".
void WriteHeader(ImageWriter& out, const SlotHeader& header);
bool ReadHeader(ImageReader& in, SlotHeader& header);

// STK frames up to the tag "VAR"; VAR up to "DEF"; DEF up to "SEL".
void WriteStack(ImageWriter& out, const std::vector<StackFrame>& stack);
bool ReadStack(ImageReader& in, std::vector<StackFrame>& stack);
void WriteVariables(ImageWriter& out, const std::vector<SavedVariable>& variables);
bool ReadVariables(ImageReader& in, uint32_t endTag, std::vector<SavedVariable>& variables);

// "SEL", the count and the choices.
void WriteChoices(ImageWriter& out, const std::vector<SavedChoice>& choices);
bool ReadChoices(ImageReader& in, std::vector<SavedChoice>& choices);

// "WND" and the windows with their FRM, FP, PP and BTN parts.
void WriteWindows(ImageWriter& out, const std::vector<SavedWindow>& windows);
bool ReadWindows(ImageReader& in, std::vector<SavedWindow>& windows);

// "SPR" and one 16-word record per picture slot.
void WriteSprites(ImageWriter& out, const std::vector<SavedSprite>& sprites);
bool ReadSprites(ImageReader& in, std::vector<SavedSprite>& sprites);

// "BUF" and the 18 words of screen effects.
void WriteEffects(ImageWriter& out, const SavedEffects& effects);
bool ReadEffects(ImageReader& in, SavedEffects& effects);

// "BTN" and the system buttons, up to "ANM".
void WriteButtons(ImageWriter& out, const std::vector<SavedButton>& buttons);
bool ReadButtons(ImageReader& in, std::vector<SavedButton>& buttons);

// "ANM", "GG" and the 10-word gauge records to the end of the file.
void WriteGauges(ImageWriter& out, const std::vector<SavedGauge>& gauges);
bool ReadGauges(ImageReader& in, std::vector<SavedGauge>& gauges);

// Reads the tag `tag`; false (and nothing read) when the next word is not it.
bool ReadTag(ImageReader& in, std::string_view tag);

} // namespace zav::persistence
