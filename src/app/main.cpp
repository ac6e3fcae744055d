// Orbelune: entry point (the application shell lands with the platform's event pump).
int main() { return 0; }
