#pragma once

namespace platform {

// The one shape of every test seam: what a test cannot control (the clock, message boxes, the
// notification area, popup menus, the beep, the print dialogs; question boxes to come) is an
// interface derived from Seam<Interface>, with the system's implementation hidden in its .cpp.
//
// - The program reaches the service only through Interface::current() (or a plain function of
//   the platform that calls it, such as showMessage or beep).
// - A test derives a stand-in from the interface in tests/support and puts it in place with
//   Interface::replace(&standIn); replace(nullptr) puts the system's back (StandIn does both).
// - A stand-in that answers for the user (a menu choice, a dialog's button) holds the answer
//   as a member the test sets before the program asks.
//
// The print dialogs, for example (platform/printer/PrintDialogs.h):
//
//   class PrintDialogs : public Seam<PrintDialogs> {
//   public:
//       virtual ~PrintDialogs() = default;
//       virtual bool print(Printer& printer) = 0;
//       virtual void setUp(Printer& printer) = 0;
//   private:
//       friend class Seam<PrintDialogs>;
//       static PrintDialogs& system(); // defined beside the system's implementation
//   };
template <typename Interface> class Seam {
public:
    static Interface& current() {
        return replacement_ != nullptr ? *replacement_ : Interface::system();
    }
    static void replace(Interface* standIn) { replacement_ = standIn; }

protected:
    Seam() = default;
    ~Seam() = default;

private:
    static inline Interface* replacement_ = nullptr;
};

} // namespace platform
