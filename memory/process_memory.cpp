// Placeholder until the process-memory object lands.
