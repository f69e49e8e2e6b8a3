#pragma once

// A test's stand-in for one of the platform's seams (platform/base/Seam.h): in place of the
// system's service from its construction to its destruction. One stand-in of a kind at a time.
template <typename Interface> class StandIn : public Interface {
public:
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

protected:
    StandIn() { Interface::replace(this); }
    ~StandIn() override { Interface::replace(nullptr); }
};
