// The options that the launcher accepts, and what each does to the request.
#pragma once

#include "launcher/programming_request.h"

constexpr char OPTION_STRING[] = "pvrshl:W:Rc:";

// Applies one result of scanOption; argument is read only for W, l and c.
// Returns 1 when the option is accepted, 0 otherwise (h, '?', anything else).
// Bad values are no error: -l keeps the port, -c clears the clock.
int applyOption(ProgrammingRequest *request, int letter, const char *argument);
