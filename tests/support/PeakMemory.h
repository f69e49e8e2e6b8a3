#pragma once

#include <fstream>
#include <string>

// How far the resident memory of this process rose above where it stood when the object was
// made: the kernel's high-water mark is set back to the current size first.
class PeakMemory {
public:
    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = kilobytes("VmRSS:");
    }
    long growthInMegabytes() const { return (kilobytes("VmHWM:") - start_) / 1024; }
    // How far the resident memory stands above the start now.
    long residentGrowthInMegabytes() const { return (kilobytes("VmRSS:") - start_) / 1024; }

private:
    static long kilobytes(const std::string& field) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.compare(0, field.size(), field) == 0) {
                return std::stol(line.substr(field.size()));
            }
        }
        return 0;
    }
    long start_ = 0;
};
