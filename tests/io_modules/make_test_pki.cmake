# Makes the TLS tests' key material with the openssl command, once per build: a test CA, a server
# certificate for 127.0.0.1 signed by it, one for the test portal ("portal.test", "localhost",
# 127.0.0.1), one for the test storage ("*.s3-eu-west-2.amazonaws.com", "localhost", 127.0.0.1
# and 127.0.0.2, where scripts/try-remote-site's storage listens), RSA, DSA and EC keys in PEM,
# an RSA key in DER, an RSA key encrypted with a pass phrase and the CA certificate in DER. The
# certificates stay valid for ten years, as a build tree lives on between test runs.
# cmake -DOPENSSL=<program> -DDIR=<folder> -P make_test_pki.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
file(WRITE ${DIR}/server.ext "subjectAltName=IP:127.0.0.1,DNS:localhost\n")
file(WRITE ${DIR}/portal.ext
     "subjectAltName=DNS:portal.test,DNS:localhost,IP:127.0.0.1\n")
file(WRITE ${DIR}/storage.ext
     "subjectAltName=DNS:*.s3-eu-west-2.amazonaws.com,DNS:localhost,IP:127.0.0.1,IP:127.0.0.2\n")

function(openssl)
  execute_process(COMMAND ${OPENSSL} ${ARGN} WORKING_DIRECTORY ${DIR} RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "openssl ${ARGN} failed: ${output}")
  endif()
endfunction()

openssl(req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650
        -subj "/CN=Tessaro Test CA" -addext "basicConstraints=critical,CA:TRUE"
        -addext "keyUsage=critical,keyCertSign")
openssl(req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj /CN=127.0.0.1)
openssl(x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem
        -days 3650 -extfile server.ext)
openssl(req -newkey rsa:2048 -nodes -keyout portal.key -out portal.csr -subj /CN=portal.test)
openssl(x509 -req -in portal.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out portal.pem
        -days 3650 -extfile portal.ext)
openssl(req -newkey rsa:2048 -nodes -keyout storage.key -out storage.csr
        -subj /CN=s3-eu-west-2.amazonaws.com)
openssl(x509 -req -in storage.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out storage.pem
        -days 3650 -extfile storage.ext)
openssl(x509 -in ca.pem -outform DER -out ca.der)
openssl(genrsa -traditional -out rsa.pem 2048)
openssl(rsa -in rsa.pem -traditional -outform DER -out rsa.der)
openssl(rsa -in rsa.pem -traditional -aes256 -passout pass:secret -out encrypted.pem)
openssl(dsaparam -genkey -noout -out dsa.pem 1024)
openssl(ecparam -name prime256v1 -genkey -noout -out ec.pem)
# Written last: the build step's output, present only when every file above is.
file(WRITE ${DIR}/complete "")
