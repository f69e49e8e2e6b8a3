/*
 * Closes the form when BB is clicked, as bindEvents wires it.
 */
#include "Kvetolik.h"

void TForm1::BBClick() { close(); }
