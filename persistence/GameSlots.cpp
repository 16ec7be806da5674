/*
 * Takes the running game to a slot file and back. A save captures, encodes and seals an image, and
 * goes on to the global variables and read records only once the slot is written. A load sends the
 * file through ReadLoadable, whose checks stop at the first failure, and restores the game only
 * from the image that comes out. CanLoad runs the same checks and drops the image. Both directions
 * use the identity given by SetGame, so it must be set before either.
 */
#include "persistence/GameSlots.h"

#include "base/Cp932.h"
#include "persistence/SlotFormat.h"
#include "persistence/SlotSeal.h"

namespace zav::persistence {

namespace {

constexpr int kScreenResultLoaded = 101;
// The cross-fade from the screen of the moment into the loaded game.
constexpr int32_t kLoadFadeMs = 500;

void ShowDamaged(platform::IMessageSink& sink)
{
    sink.Show("エラー", "セーブデータが壊れているため、ロードできませんでした。", platform::MsgBoxButtons::Ok,
              platform::MsgBoxIcon::Error);
}

} // namespace

GameSlots::GameSlots(SlotSubjects game, SaveSlots& files, GlobalVariableStore& globals, ReadFlagStore& readFlags,
                     platform::IMessageSink& sink)
    : m_game(game), m_files(files), m_globals(globals), m_readFlags(readFlags), m_sink(sink)
{
}

bool GameSlots::HasSave(int slot)
{
    // The range is tested first, so Read is not asked for a slot outside it; a file that is there
    // but cannot be read still counts as a save.
    return slot >= 0 && slot < kSlotCount && m_files.Read(slot).status != SaveSlots::ReadStatus::Missing;
}

bool GameSlots::SaveSlot(int slot, std::span<const uint8_t> thumbnail, std::string_view comment)
{
    if (slot < 0 || slot >= kSlotCount)
        return false;
    // The comment field holds 31 bytes; a character is never split.
    SlotImage image = CaptureSlot(m_game, cp932::CutAtBoundary(comment, kNameField - 1));
    image.header.thumbnailHash = thumbnail.empty() ? 0 : ThumbnailHash(thumbnail);
    std::vector<uint8_t> bytes = EncodeSlot(image);
    // Sealing comes last, so the bytes must not change between here and the write.
    SealSlot(bytes, m_identity);
    if (!m_files.Write(slot, bytes, thumbnail)) {
        m_sink.Show("確認", "セーブに失敗しました。", platform::MsgBoxButtons::Ok, platform::MsgBoxIcon::Warning);
        return false;
    }
    (void)m_globals.Write();
    m_readFlags.MarkRead(m_game.interpreter.Position());
    (void)m_readFlags.Save();
    // The slot is in place by now, so a failed write of the globals or read records does not make
    // the save fail.
    return true;
}

bool GameSlots::CanLoad(int slot)
{
    return ReadLoadable(slot).has_value();
}

std::optional<SlotImage> GameSlots::ReadLoadable(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return std::nullopt;
    SaveSlots::ReadResult read = m_files.Read(slot);
    if (read.status == SaveSlots::ReadStatus::Missing)
        return std::nullopt;
    if (read.status == SaveSlots::ReadStatus::Failed) {
        m_sink.Show("エラー", "ロードに失敗しました。", platform::MsgBoxButtons::Ok, platform::MsgBoxIcon::Error);
        return std::nullopt;
    }
    if (read.status == SaveSlots::ReadStatus::TooLarge) {
        ShowDamaged(m_sink);
        return std::nullopt;
    }
    // Tested before the seal, so that an unmarked file is reported as holding no save and not as
    // damaged.
    if (!MarksSave(read.bytes)) {
        m_sink.Show("警告", "データがセーブされていません。", platform::MsgBoxButtons::Ok,
                    platform::MsgBoxIcon::Warning);
        return std::nullopt;
    }
    // Another game's slot is as unusable here as a damaged one.
    const SlotSeal seal = CheckSlotSeal(read.bytes, m_identity);
    // Other verdicts go on to DecodeSlot, which can still refuse the bytes.
    if (seal == SlotSeal::Damaged || seal == SlotSeal::Foreign) {
        ShowDamaged(m_sink);
        return std::nullopt;
    }
    std::optional<SlotImage> image = DecodeSlot(read.bytes);
    if (!image) {
        ShowDamaged(m_sink);
        return std::nullopt;
    }
    // CheckSlot gives the reason for a refusal, shown as it stands; no value lets the image
    // through.
    if (const std::optional<std::string> why = CheckSlot(m_game, *image)) {
        m_sink.Show("ロード", *why, platform::MsgBoxButtons::Ok, platform::MsgBoxIcon::Error);
        return std::nullopt;
    }
    return image;
}

bool GameSlots::LoadSlot(int slot)
{
    const std::optional<SlotImage> image = ReadLoadable(slot);
    if (!image)
        return false;
    // The fade starts from the screen visible when the load began.
    m_game.transitions.KeepScreenForTextCrossFade();
    RestoreSlot(m_game, *image);
    RedrawRestored(m_game, *image);
    // The wait the load has put in force comes back when the fade ends.
    m_game.transitions.StartTextCrossFade(m_game.state.waitState, kLoadFadeMs);
    audio::RestartSound(m_game.sound, image->header.sound);
    if (image->header.playMode == 0)
        m_game.engine.SetSaveLoadEnabled(true);
    (void)m_readFlags.Save();
    return true;
}

int GameSlots::QuickSave()
{
    const std::vector<uint8_t> thumbnail = MakeThumbnail(m_game.displayLayer);
    return SaveSlot(kQuickSlot, thumbnail, {}) ? kScreenResultLoaded : 0;
}

} // namespace zav::persistence
