// CHMode: the scene gallery. Each category's list names scenes; a cell
// shows its scene's thumbnail once the story has unlocked it, else the
// placeholder. Choosing an unlocked scene hands its number to the script
// in `reg`, fades the picture and the music out together and stops the
// music; the script that opened the gallery then plays the scene. Leaving
// puts -1 in `reg`. After a choice the next opening shows the same
// category and page; after leaving it starts at the first again.
#pragma once

#include "screens/GalleryMode.h"

#include <vector>

namespace zav::screens {

class CHMode final : public CGalleryMode {
public:
    explicit CHMode(ISceneGalleryHost& host);

    // A scene was chosen in this opening.
    bool SceneChosen() const { return m_chosen; }

private:
    int ReadList(std::span<const uint8_t> file, std::string& fault) override;
    void ForgetUnlocks() override;
    CellState EvaluateEntry(int entry, const UnlockNames& names) override;
    GalleryPlace Start() override;
    void Choose(int cell) override;
    void Leave() override;
    void Tidy() override;

    void ChooseScene(int32_t scene);

    ISceneGalleryHost& m_host;
    SceneList m_list;
    std::vector<bool> m_unlocked;
    bool m_chosen = false;
};

} // namespace zav::screens
