// Placeholder until the Linux backend lands.
#include "platform/process_port.h"
