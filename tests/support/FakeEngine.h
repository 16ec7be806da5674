// The engine core as the interpreter sees it, keeping what the general
// commands ask of it; the clock is `now`, moved by the caller.
#pragma once

#include "script/EngineServices.h"

#include <string>
#include <utility>
#include <vector>

namespace zav::test {

class FakeEngine final : public script::IEngineServices {
public:
    uint64_t NowMs() override { return now; }
    void SetCaption(std::string_view caption) override { captions.emplace_back(caption); }
    void RequestClose() override { ++closeRequests; }
    void SetSavingEnabled(bool enabled) override { savingEnabled = enabled; }
    void SetLoadingEnabled(bool enabled) override { loadingEnabled = enabled; }
    void OpenScreen(int floatNumber, int variant) override { screens.push_back({floatNumber, variant}); }
    void OpenDocument(std::string_view target) override { documents.emplace_back(target); }
    void RecreateFont(const script::FontSettings& font) override { fonts.push_back(font); }
    void StopSoundAndMovie() override { ++stops; }
    void ReturnedToTitle() override { ++titleReturns; }

    uint64_t now = 0;
    std::vector<std::string> captions;
    int closeRequests = 0;
    bool savingEnabled = true;
    bool loadingEnabled = true;
    std::vector<std::pair<int, int>> screens;
    std::vector<std::string> documents;
    std::vector<script::FontSettings> fonts;
    int stops = 0;
    int titleReturns = 0;
};

} // namespace zav::test
