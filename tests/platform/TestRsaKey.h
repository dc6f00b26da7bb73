#pragma once
// A fixed 2048-bit RSA key made outside this code base, with a SHA-256 signature and a PKCS#1 v1.5
// cipher block that the same outside tool made with it: known vectors for the key import, the
// signature check and the block decryption, and a key that tests can use without generating one.

namespace test_rsa {

constexpr const char* kPrivateXml =
    "<RSAKeyValue><Modulus>xpJ/eDcO3Bj5Dp3pZ/YHaJm3doF8eKYUfWzkqJocIQIFzHkJSmRw2ZCsXzjlDxibGIXhiuv6J9O6cH"
    "qM5ekjWQyWBRQfFRw3YcgXbUKc9npuEn7trGvzdWB5LkcHl+9356KKVfoHPu3T6OY/Xfudf58tAbuKiNY8uqKMwH18Kc57TywlJM"
    "WhbxRWUFegCezHiHYMS3XtAFeG5aATLuPJzOcueV/jw4P1lCWWwhOx8rnS0jOgAUOl+tyApugt+bo6ruPGHZOzkv13pwEwwBP9lY"
    "Izn8mVdbCFaFFQJqmqXkB+/Cch7eRGWRmFNvD0QXheDhHCAwcEc7kFDEvLMbQZIw==</Modulus><Exponent>AQAB</Exponent"
    "><P>+/uRzkotNfVozOtEUs8OGRm0ZfZswYtHPHeqrKFs5lOAHU9D760aZUg2IcCTRuOW0ZcJZHEeRbenI/xfr9rYrK0Oql7tPHiV"
    "yfZarDxyvyU6Q9oAlxPUrgayxcx8BAQtXDgGvU/KO/b6GxJWwftfEF77EBPFcW4Jjpci2KLI0cc=</P><Q>ybzxBnDv+R7HexM+G"
    "Z3MV9/alHwRsiNo2Tr/9zu7q7suSd7Qd1QPZIu+HGo9IfQZLiniaqt7MwMzug4O3Gwv1dBbvvDVuonvPKlpH4QCxRBPQcPom9xvu"
    "3liAFmbK9m/U2z0koMD1mkGydC/dPgDJ/Nipa/sPbHNtmi783tf/cU=</Q><DP>5B8NEif/JCFnXlUDhsBisACgW8qrDNENjcV8Y"
    "0rE7wPbMS2ogFxDUDv+nbHc40l5KYfF/gOWd2FbVG3PJsJGdJU7eKv1tFAqsytvTQxwiXGnfPPoot1WJrJzuDR2daBefGVQXKTWn"
    "lDqfgWtO3JZztVeD2EG17jZuBhFeMBuc9M=</DP><DQ>V0PIyu19kLiUt5NqUHBm3Tgy9/n3OaSBjT4tTQfktXOBoWilqoiNJAQi"
    "123JRe+uGL77dwL4hueCr5+3I/gUdRvtI9pPyaIy/32UwJI9FHtqnVseOpWPK3xlPRuFuOE3FuJRpTLRLSU/T3th5joGO3jXmi5Q"
    "NZu9DYOekcMzkbU=</DQ><InverseQ>uABv0JPDi2GSW43df0yYkgFoaS3FcGw2SBG8xznfki3crLSH4wtDZX5JP7iHpnQ5MurKq"
    "I+rSZTf2luy21WAySMtCq78V7O3liXMaSQVf27+FgYvPxW2sNTryeBFNtKTjh4ox8lSksPOV99clv6jZ0+4/KMSjiKDX9kSAfMFE"
    "pY=</InverseQ><D>IIrbsbjcNOfcJoVsk1QNAhscUk3a4e7d3BxKG54oo/mFN8L86cssz2BX+hcEkFpzoyuLEKL8USXwH6+F2HF"
    "CZhKbog4adfGKMKUuaa00ChTQZd7qq9+D0Pr+1mhfmd/DN8aPLeiW4rzuhfRN8uS3JWDRwGnwGd16VbUpT1aBUFxdxL4ku9wWOZ0"
    "MV7mSsYLS2q01uJKouDVdENaLkspq0pV9hnJtlMWwS9lfxRJgMGUwyQaK+R6GjJR4BiAiMXsnTjxZytpoPLObBRkOV0dXvt8DWAg"
    "M6AQVTWm2eBeJVJnnmJ1JhpTh7vMWkLIqugRZKg98vlhew9Ydt4DutfuVaQ==</D></RSAKeyValue>";
constexpr const char* kSignatureBase64 =
    "Ng0r5fmp8u02tjo66uJoHWkDyBc7AKb7RILAoxODXW9T3iuEBD4erG9h4RMil5f9r7qKzy9n2qkXz4p6xL+ikDrjjUTIbjbNNVRJ"
    "fb4WV3qwn5R8qha+6kixRkJQ3BaBMS/AIqxL/b6EE/tGDyOXZ1FosfII2nz8/KH4LHju8DyivQTiUe17XVxrTCNhGYEylrwvt4lp"
    "g1xW1FfhrlN3zFp7HX/M14rTe8QfwHOOgQVHXTFe3qn69xhfL1p1rhABvb1LPQGS/VOFd95KggELRoCgFPvlBokzkoabbzyzUcdt"
    "zsFZ1VUuvLrGAk5JDvp98iJueru3mtwa5P84dAfKUw==";
constexpr const char* kCipherBase64 =
    "O706++fRZTrs7gFQEOxKSqmPgIn4xY3FCany1vrFy5vlLNZ3bjstCzJalu2ZxoZ49u7CnsfnDmdMalpRbEdDVJ+jKTsZtgOSzBfn"
    "H6R2wHbBVXYrWCyNbWUzOSHz7ReT5G0+kU46zteB8pr6LBofTs4xldoNDs5U+nmQwNdaLLzTkttWDT2gX04vSzO/iHzzqW3PvQah"
    "c4TlZq/spRzgKzTC11QFHJT52UAF2wyT1T5++3AymFqc+//5/l+NHyNmP2vjDPRqOAdwpcs+9xZM6C3qgG4T7xejhpGlG/8jLmB0"
    "YqUA+K5UNawFMa3YoMjSaOBbhqSMsngMwIg875wdvg==";
// What kSignatureBase64 signs and kCipherBase64 holds.
constexpr const char* kSignedText = "vorna signed text";
constexpr const char* kCipherPlaintext = "block one plaintext";

}  // namespace test_rsa
