// The sections of a slot file, registered once: one row per section in the
// file's order, naming the image member it fills, its writer and reader
// and how its owner takes it from the running game and puts it back.
// Encoding, decoding, capturing and restoring all walk these rows, so a new
// section is its member in SlotImage and one row, beside its owner's
// section pair.
//
// Writing and reading touch the image only: a file decodes into a SlotImage
// with no game running.
#pragma once

#include "base/ImageReader.h"
#include "base/ImageWriter.h"

#include <span>
#include <string_view>

namespace zav::persistence {

struct SlotImage;
struct SlotSubjects;

// When a section is put back at a load.
enum class RestoreStage {
    // Before every other: moving the script to the saved position loads its
    // file, and the loader names macros by string variables.
    BeforePosition,
    // The rest, in the file's order.
    InOrder,
};

struct SlotSection {
    std::string_view name;
    void (*write)(ImageWriter& out, const SlotImage& image);
    // False when the section is missing or damaged; the reader is then
    // somewhere inside it, never outside the file.
    bool (*read)(ImageReader& in, SlotImage& image);
    // The owner's state into the image: the section's records and the
    // owner's words inside other sections. Each row sets only its own.
    void (*capture)(SlotSubjects& game, SlotImage& image);
    // Puts the owner's state back from a checked image.
    void (*restore)(SlotSubjects& game, const SlotImage& image);
    RestoreStage stage = RestoreStage::InOrder;
};

// Every section, in the file's order.
std::span<const SlotSection> SlotSections();

} // namespace zav::persistence
