// The loopback HTTP server of the HTTP client's tests, built once more into the
// test support library so the journeys' time server runs on the same code. A
// test folder that compiles the server itself never pulls this object in.
#include "tests/engine/net/LoopbackHttpServer.cpp"
