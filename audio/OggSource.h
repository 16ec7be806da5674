// Ogg Vorbis through vorbisfile, read with our own callbacks over the sound's
// bytes (loose file or archive entry alike): each source keeps its own
// position and reads with positioned reads, and no seek or read ever leaves
// the entry.
#pragma once

#include "audio/SoundBytes.h"
#include "audio/SoundSource.h"

namespace zav::audio {

// Opens an Ogg Vorbis source. Failures, with caption "エラー":
// "PCMデータのオープンに失敗しました。" (not Ogg Vorbis, or damaged headers),
// "PCM情報が取得できませんでした。" (no stream information). A stream that
// cannot seek plays with the message "seekableではありませんでした。".
SourceOpening OpenOgg(SoundBytes bytes);

} // namespace zav::audio
