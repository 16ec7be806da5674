#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace zav::platform {

SharedLibrary::SharedLibrary(const std::string& soname) : m_handle(::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL))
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
