/*
 * Creates infrared remote objects through a factory, with Default handing out one shared factory
 * instance. CreateIrFernbedienung forwards its arguments unchanged to the constructor and gives
 * the caller sole ownership of the new object.
 */
#include "outside/remotefunc/RemotefuncFactory.h"

std::unique_ptr<TIrFernbedienung> TRemotefuncFactory::CreateIrFernbedienung(platform::HWND windowHandle,
                                                                            std::int32_t system, std::int32_t parent,
                                                                            const std::string& name, std::int32_t keys,
                                                                            std::int32_t handle) const
{
    return std::make_unique<TIrFernbedienung>(windowHandle, system, parent, name, keys, handle);
}

const TRemotefuncFactory& TRemotefuncFactory::Default()
{
    // This function-local static is built on first use, its initialization is thread-safe since
    // C++11, and every caller gets the same instance.
    static const TRemotefuncFactory factory;
    return factory;
}
