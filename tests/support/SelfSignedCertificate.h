/*
 * SelfSigned makes a fresh P-256 key, wraps it in a certificate signed with that same key, and
 * writes both to memory BIOs, whose bytes BioText copies into strings. It frees its OpenSSL
 * objects before returning, so the caller holds only the two strings.
 */
#pragma once
// A self-signed certificate and its key for a TLS peer on loopback, as PEM texts, made in memory.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <string>

namespace test_tls {

struct stPem {
  std::string m_strCert;
  std::string m_strKey;
};

inline std::string BioText(BIO* pBio) {
  char* pData = nullptr;
  const long nSize = BIO_get_mem_data(pBio, &pData);
  // The BIO owns these bytes and adds no terminating zero, so they are copied by length before
  // BIO_free.
  return std::string(pData, static_cast<size_t>(nSize));
}

// A certificate for 127.0.0.1 that no trusted root signed.
inline stPem SelfSigned() {
  EVP_PKEY* pKey = EVP_EC_gen("P-256");
  X509* pCert = X509_new();
  // The field counts from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(pCert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(pCert), 1);
  X509_gmtime_adj(X509_getm_notBefore(pCert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(pCert), 3600);
  X509_set_pubkey(pCert, pKey);
  X509_NAME* pName = X509_get_subject_name(pCert);
  X509_NAME_add_entry_by_txt(pName, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equals subject, as self-signing needs.
  X509_set_issuer_name(pCert, pName);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, pCert, pCert, nullptr, nullptr, 0);
  X509_EXTENSION* pExtension = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
  // X509_add_ext stores a copy, so the extension must still be freed here.
  X509_add_ext(pCert, pExtension, -1);
  X509_EXTENSION_free(pExtension);
  X509_sign(pCert, pKey, EVP_sha256());
  BIO* pCertBio = BIO_new(BIO_s_mem());
  BIO* pKeyBio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(pCertBio, pCert);
  PEM_write_bio_PrivateKey(pKeyBio, pKey, nullptr, nullptr, 0, nullptr, nullptr);
  stPem pem{BioText(pCertBio), BioText(pKeyBio)};
  BIO_free(pCertBio);
  BIO_free(pKeyBio);
  X509_free(pCert);
  EVP_PKEY_free(pKey);
  return pem;
}

}  // namespace test_tls
