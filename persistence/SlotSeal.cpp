/*
 * Stamps an encoded slot with its game's identity and a checksum, and later sorts a slot into
 * unsealed, damaged, foreign or intact. Sealing and checking share the same offsets and SlotCrc,
 * so a change to either must suit both.
 */
#include "persistence/SlotSeal.h"

#include "base/Crc32.h"
#include "base/ImageReader.h"

#include <array>

namespace zav::persistence {

namespace {

constexpr size_t kCrcOffset = 8;
constexpr size_t kIdentityOffset = 12;
constexpr size_t kSealEnd = 16;

uint32_t WordAt(std::span<const uint8_t> bytes, size_t offset)
{
    ImageReader in(bytes.subspan(offset, 4));
    return in.Word();
}

// The CRC of the file with its CRC word taken as zero.
uint32_t SlotCrc(std::span<const uint8_t> bytes)
{
    constexpr std::array<uint8_t, 4> kZero{};
    uint32_t crc = Crc32(bytes.first(kCrcOffset));
    crc = Crc32(kZero, crc);
    return Crc32(bytes.subspan(kCrcOffset + 4), crc);
}

void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t word)
{
    // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(word >> (8 * i));
}

} // namespace

void SealSlot(std::vector<uint8_t>& bytes, GameIdentity game)
{
    if (bytes.size() < kSealEnd)
        return;
    // The identity goes in before the CRC is taken, because the CRC covers bytes 12 to 15;
    // changing it afterwards would read as damage.
    PutWord(bytes, kIdentityOffset, game.Word());
    PutWord(bytes, kCrcOffset, 0);
    PutWord(bytes, kCrcOffset, SlotCrc(bytes));
}

SlotSeal CheckSlotSeal(std::span<const uint8_t> bytes, GameIdentity game)
{
    if (bytes.size() < kSealEnd)
        return SlotSeal::Unsealed;
    const uint32_t crc = WordAt(bytes, kCrcOffset);
    const uint32_t identity = WordAt(bytes, kIdentityOffset);
    if (crc == 0 && identity == 0)
        return SlotSeal::Unsealed;
    if (identity == 0 || crc != SlotCrc(bytes))
        return SlotSeal::Damaged;
    return game.SameGame(GameIdentity::FromWord(identity)) ? SlotSeal::Intact : SlotSeal::Foreign;
}

} // namespace zav::persistence
