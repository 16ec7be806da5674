#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace zav::platform {

// RTLD_NODELETE keeps the library mapped after dlclose: what it allocated
// for itself stays reachable from its globals, as for a linked library,
// instead of turning into leaks at exit.
SharedLibrary::SharedLibrary(const std::string& soname)
    : m_handle(::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
{
}

SharedLibrary::~SharedLibrary()
{
    if (m_handle)
        ::dlclose(m_handle);
}

void* SharedLibrary::Symbol(const char* name) const
{
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}

} // namespace zav::platform
