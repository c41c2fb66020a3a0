// Placeholder until the in-memory backend lands.
#include "platform/process_port.h"
