#include "graphics/UBitBlt.h"

namespace zav::graphics {

CUBitBlt::~CUBitBlt()
{
    if (HasContent())
        m_presenter.UpdateRect(Take());
}

} // namespace zav::graphics
