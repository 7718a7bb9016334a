#pragma once
// A certificate for 127.0.0.1 (self-signed, valid from 2000 to 2126) and its key, so that the
// tests can serve HTTPS on the own machine. It is trusted only where a test adds it to the
// trusted certificates. Made with openssl: a prime256v1 key, a request for CN=127.0.0.1, and
// `openssl ca -selfsign -startdate 20000101000000Z -enddate 21260101000000Z` with the
// extensions basicConstraints=critical,CA:TRUE, subjectAltName=IP:127.0.0.1,
// extendedKeyUsage=serverAuth.

namespace korvane::testing {

inline constexpr const char* LocalCertificatePem = R"(
-----BEGIN CERTIFICATE-----
MIIBfzCCASSgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjEyNjAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABLvKR/4sGkwUC9dx
AQ5vqp8TzzLwnsEgCJ5caTnWq8HrdXKkgYv8hLRQAxKRydni2m1G2Ahjp/Zsb5lM
a3yc/j+jZTBjMA8GA1UdEwEB/wQFMAMBAf8wDwYDVR0RBAgwBocEfwAAATALBgNV
HQ8EBAMCAoQwEwYDVR0lBAwwCgYIKwYBBQUHAwEwHQYDVR0OBBYEFKX0RgJ6eLWV
D/H5zIMuz5+WCrvgMAoGCCqGSM49BAMCA0kAMEYCIQDhbeq1NKmmAkWtGNSb+4UD
spxLCCsdfQ7NiKHrwW/xowIhAPMKHh/ftgbvHgvkqHUaYL7PA1riHzMQLn9Ylz5U
Kv7u
-----END CERTIFICATE-----
)";

inline constexpr const char* LocalKeyPem = R"(
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgFWMyTlzWHt5O7r8J
d9vGNpGIIBXx3Yt65ll8PLc9z+GhRANCAAS7ykf+LBpMFAvXcQEOb6qfE88y8J7B
IAieXGk51qvB63VypIGL/IS0UAMSkcnZ4tptRtgIY6f2bG+ZTGt8nP4/
-----END PRIVATE KEY-----
)";

} // namespace korvane::testing
