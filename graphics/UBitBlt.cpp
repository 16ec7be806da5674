/*
 * Reports the collected union on destruction; the presenter must outlive the collector.
 */
#include "graphics/UBitBlt.h"

namespace zav {

CUBitBlt::~CUBitBlt()
{
    if (HasContent())
        m_presenter.UpdateRect(Take());
}

} // namespace zav
