"""Reads a patient vault from the stored records and the recovery password, sharing no code with the app.

Standard input: {"user": the user document, "vault": the encrypted value, "password": the recovery password}.
"""
import gzip
import hashlib
import json
import sys
from base64 import b64decode

from Cryptodome.Cipher import AES, PKCS1_OAEP
from Cryptodome.Hash import SHA1
from Cryptodome.PublicKey import RSA


def open_gcm(key, nonce, sealed):
    nonce, sealed = b64decode(nonce), b64decode(sealed)
    assert len(key) == 32 and len(nonce) == 12
    return AES.new(key, AES.MODE_GCM, nonce=nonce).decrypt_and_verify(sealed[:-16], sealed[-16:])


given = json.load(sys.stdin)
backup, record, vault = given["user"]["RecoveryKey"], given["user"]["EncryptionKey"], given["vault"]
salt, wrapped = b64decode(backup["salt"]), b64decode(record["encSecret"])
assert backup["keyInfo"] == "Pkcs5S2-SHA256-AES256/GCM" and len(salt) == 128 and len(wrapped) == 256

password_key = hashlib.pbkdf2_hmac("sha256", given["password"].encode(), salt, 100_000)
private_der = open_gcm(password_key, backup["nonce"], backup["encryptedKey"])
private_key = RSA.import_key(private_der)
assert private_key.export_key("DER", pkcs=1) == private_der
assert private_key.publickey() == RSA.import_key(record["publicKey"])

session_key = PKCS1_OAEP.new(private_key, hashAlgo=SHA1).decrypt(wrapped)
sys.stdout.buffer.write(gzip.decompress(open_gcm(session_key, vault["nonce"], vault["secret"])))
