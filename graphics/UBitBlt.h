// A scoped dirty-rectangle collector: drawing code makes one on the stack,
// Adds every rectangle it touches, and when it goes out of scope the union
// reaches the presenter as one UpdateRect, so a whole step's changes go to
// the window in one copy. One that received nothing reports nothing.
#pragma once

#include "graphics/DrawRect.h"
#include "graphics/Presenter.h"

namespace zav {

class CUBitBlt : public CDrawRect {
public:
    explicit CUBitBlt(Presenter& presenter) : m_presenter(presenter) {}
    ~CUBitBlt();
    CUBitBlt(const CUBitBlt&) = delete;
    CUBitBlt& operator=(const CUBitBlt&) = delete;

private:
    Presenter& m_presenter;
};

} // namespace zav
