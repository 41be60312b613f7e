// The non-deterministic source that seeds "Randomise": the system's "/dev/urandom", opened for
// one randomise call, unless a generator has been installed in its place (tests install a fixed
// one). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace PresetTemplates {

class RandomSource
{
public:
    using Generator = std::function<std::uint32_t()>;

    // Takes the installed generator, or opens the system source.
    RandomSource();
    ~RandomSource();

    RandomSource(const RandomSource&) = delete;
    RandomSource& operator=(const RandomSource&) = delete;

    std::uint32_t operator()();

    // Replaces the system source for later calls; an empty generator restores it.
    static void install(Generator generator);

private:
    Generator m_generator;
    std::unique_ptr<std::random_device> m_device;
};

} // namespace PresetTemplates
