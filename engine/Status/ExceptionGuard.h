#pragma once

#include "Status/Exception.h"

#include <exception>
#include <iostream>
#include <new>
#include <utility>

// Every exported function of the engine runs its body through guardExported,
// so no exception leaves the library: engine exceptions are reported on the
// standard error stream, deleted, and answered with the failure value.
namespace dadozur {

template <class R, class Body> R guardExported(R onFailure, Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (Exception* e) {
        ExceptionPtr owned(e);
        try {
            std::cerr << owned->describe() << std::endl;
        } catch (...) {
        }
    } catch (const std::bad_alloc&) {
        std::cerr << "[OutOfMemoryException] " << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "[std::exception] " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "[unknown exception]" << std::endl;
    }
    return onFailure;
}

template <class Body> void guardExportedVoid(Body&& body) noexcept
{
    guardExported(0, [&] {
        std::forward<Body>(body)();
        return 0;
    });
}

} // namespace dadozur
