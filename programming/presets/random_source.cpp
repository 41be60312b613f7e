#include "programming/presets/random_source.h"

#include <chrono>

namespace {

PresetTemplates::RandomSource::Generator& installedRandomGenerator()
{
    static PresetTemplates::RandomSource::Generator generator;
    return generator;
}

// The system's source; the library's default one where "/dev/urandom" cannot be opened.
std::unique_ptr<std::random_device> openRandomDevice()
{
    try {
        return std::make_unique<std::random_device>("/dev/urandom");
    } catch (const std::exception&) {
    }
    try {
        return std::make_unique<std::random_device>();
    } catch (const std::exception&) {
    }
    return nullptr;
}

} // namespace

namespace PresetTemplates {

RandomSource::RandomSource() : m_generator(installedRandomGenerator())
{
    if (!m_generator)
        m_device = openRandomDevice();
}

RandomSource::~RandomSource() = default;

std::uint32_t RandomSource::operator()()
{
    if (m_generator)
        return m_generator();
    if (m_device) {
        try {
            return std::uint32_t((*m_device)());
        } catch (const std::exception&) {
        }
    }
    // No device at all: the clock still varies from call to call.
    return std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

void RandomSource::install(Generator generator)
{
    installedRandomGenerator() = std::move(generator);
}

} // namespace PresetTemplates
